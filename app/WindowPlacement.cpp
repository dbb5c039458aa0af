/*
 * Computes where windows go within a screen's available area. PlaceWindow first fits the main
 * window's client size, then its position. PlaceBeside chooses a horizontal span beside another
 * window before fitting the height. MoveBeside applies PlaceBeside to live widgets, borrowing the
 * owner's frame size. Place and Fit do all the clamping along one axis.
 */
#include "app/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The window's start along one axis: its designed start where the window fits
// there, else as far towards it as fits, else at the area's start.
int Place(int designed, int length, int areaStart, int areaLength) {
  // With an area of 0 to 1000 and a length of 300, a designed start of 800 gives min(800, 700) =
  // 700. A length of 1200 gives max(0, -200) = 0.
  return std::max(areaStart, std::min(designed, areaStart + areaLength - length));
}

// A client length that fits the area with its frame, but never below the minimum.
int Fit(int designed, int frame, int areaLength, int minimum) {
  // A designed 453 with a frame of 30 and an area of 400 gives 370, unless the minimum is larger.
  return std::max(minimum, std::min(designed, areaLength - frame));
}

struct Span {
  int start;
  int length;
};

int End(const QRect& rect) { return rect.x() + rect.width(); }

Span BesideAlongX(const QRect& available, const QRect& owner, const QRect& uncovered, int width) {
  // The first two tests keep the full width; only the fallback narrows it.
  if (End(available) - End(owner) >= width) return {End(owner), width};
  if (owner.x() - available.x() >= width) return {owner.x() - width, width};
  const int roomAfter = End(available) - End(uncovered);
  const int roomBefore = uncovered.x() - available.x();
  // Keeps at least 1 pixel even when neither side of `uncovered` has any room.
  const int fitting = std::max(1, std::min(width, std::max(roomAfter, roomBefore)));
  return roomAfter >= roomBefore ? Span{End(available) - fitting, fitting} : Span{available.x(), fitting};
}

}  // namespace

WindowPlacement PlaceWindow(const QRect& available, QPoint designPosition, QSize designClient, QSize frame,
                            QSize minimumClient) {
  const QSize client(Fit(designClient.width(), frame.width(), available.width(), minimumClient.width()),
                     Fit(designClient.height(), frame.height(), available.height(), minimumClient.height()));
  const QSize outer = client + frame;
  return {QPoint(Place(designPosition.x(), outer.width(), available.left(), available.width()),
                 Place(designPosition.y(), outer.height(), available.top(), available.height())),
          client};
}

QRect PlaceBeside(const QRect& available, const QRect& owner, const QRect& uncovered, QSize size) {
  const Span x = BesideAlongX(available, owner, uncovered, size.width());
  const int height = std::max(1, std::min(size.height(), available.height()));
  return {x.start, Place(owner.y(), height, available.y(), available.height()), x.length, height};
}

void MoveBeside(QWidget& window, const QWidget& uncovered, QSize clientSize) {
  const QWidget* owner = uncovered.window();
  const QScreen* screen = owner->screen();
  if (screen == nullptr) return;
  // The frame's thickness is taken from the owner and reused for the new window.
  const QSize frame = owner->frameGeometry().size() - owner->size();
  // `uncovered` in global coordinates, so it compares with the screen's available geometry and the
  // owner's frame.
  const QRect kept(uncovered.mapToGlobal(QPoint(0, 0)), uncovered.size());
  const QRect placed = PlaceBeside(screen->availableGeometry(), owner->frameGeometry(), kept, clientSize + frame);
  window.move(placed.topLeft());
  window.resize(placed.size() - frame);
}
