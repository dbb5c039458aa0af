#pragma once
// The value under the pointer, in the view's bottom-left corner: while the
// pointer hovers over the surface, the x, y and value of the grid point
// nearest it; nothing while it is off the surface or outside the view. A
// label over the picture, so the picture itself never changes for it.

#include <QObject>
#include <QPointF>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QWidget;

class PointerReadout final : public QObject {
 public:
  // The text for a pointer at a place of the view, in device pixels (those
  // of the picture), or nothing when it is over no grid point.
  using Finder = std::function<std::optional<std::string>(QPointF devicePixels)>;

  // Listens to `view` and tracks the pointer over it.
  PointerReadout(QWidget* view, Finder find);

  // The picture has changed under a pointer that stands still: it may be
  // over another point, or the same point may hold another value.
  void Refresh();

  // The corner's label, hidden while the pointer is over no grid point.
  const QLabel& Label() const { return *label_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RefreshSoon();
  void Show(const std::optional<std::string>& text);
  void Place();

  QWidget* view_;
  QLabel* label_;
  Finder find_;
  std::optional<QPointF> pointer_;  // in logical pixels of the view, while over it
  bool refreshPending_ = false;
};
