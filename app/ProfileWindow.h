#pragma once
// The profile window, opened from the view's menu: the quantity the surface
// shows along the x axis through the bubble (y = 0) and along y through its
// centre, as two live plots that follow every new picture, and "Save CSV…"
// to keep what they show. A window of its own beside the main one, never
// modal; Escape or Ctrl+W closes it.

#include <QWidget>

#include <vector>

#include "render/FloatingPoint.h"
#include "render/QuantityProfile.h"

class FrameWindow;
class QChart;
class QLineSeries;
class QValueAxis;

class ProfileWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit ProfileWindow(QWidget* owner);

  // Shows it beside the window that `uncovered` is in, never over
  // `uncovered`, and brings it to the front; a window open already is only raised.
  void OpenBeside(const QWidget& uncovered);
  // The profiles of the picture just drawn from `window` with the bubble at
  // `bubblePosition`; throws FieldError as the frame would.
  void Follow(const FrameWindow& window, Extended bubblePosition);
  // "Save CSV…": the profiles shown when it is chosen, through a file dialog,
  // in tessaran --profile's format, written whole or not at all.
  void SaveCsvTriggered();

  const std::vector<ProfilePoint>& Points() const { return points_; }

 private:
  struct Plot {
    QChart* chart;
    QLineSeries* series;
    QValueAxis* along;
    QValueAxis* value;
  };
  Plot MakePlot(const QString& along);
  void ShowPoints(Plot& plot, char axis, const QString& title, const QString& valueTitle);

  Plot alongX_{};
  Plot alongY_{};
  std::vector<ProfilePoint> points_;
};
