#pragma once
// Where the main window goes on a screen: its designed place and size where
// they fit the screen's available area; otherwise moved, then made smaller,
// until it fits, the view panel giving way and never the control panel.
// Where a window opened from it, such as the help, goes beside it.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

struct WindowPlacement {
  QPoint position;  // of the frame's top left corner
  QSize client;     // the area inside the frame
};

// `frame` is what the window's frame adds to its client area.
WindowPlacement PlaceWindow(const QRect& available, QPoint designPosition, QSize designClient, QSize frame,
                            QSize minimumClient);

// A window of `size` (frame included) beside `owner` (another window's frame)
// on the available area: to its right where it fits, else to its left. Where
// neither fits, it goes over `owner` but never over `uncovered` (a part of
// `owner` that must stay in sight): on the side of `uncovered` with more room,
// against the area's edge, narrowed to that room. It is moved up, then made
// lower, to fit the area's height. Returns its frame.
QRect PlaceBeside(const QRect& available, const QRect& owner, const QRect& uncovered, QSize size);

// Moves and sizes `window` (a top-level window opened from another) beside
// the window that `uncovered` is in, never over `uncovered`, with a client
// area of `clientSize` where the screen has room. The windows' frames are
// taken to be alike: the same window manager frames both.
void MoveBeside(QWidget& window, const QWidget& uncovered, QSize clientSize);
