/*
 * Paints the last picture handed to it over its whole panel. An event filter on the panel keeps
 * the view's geometry equal to the panel's and reports each new size in device pixels. The static
 * helpers find the view among a panel's children to read its picture or draw over it.
 */
#include "d3d/PictureView.h"

#include <QEvent>
#include <QPainter>

#include <utility>

// Fractional scales round: 801×601 at 1.25 is 1001.25×751.25, which becomes 1001×751.
QSize PixelSize(const QWidget& widget) { return (QSizeF(widget.size()) * widget.devicePixelRatioF()).toSize(); }

PictureView::PictureView(QWidget* panel, std::function<void(QSize)> resized)
    : QWidget(panel), resized_(std::move(resized)) {
  // Every paint covers the whole widget, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Clicks pass through to the panel beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(panel->rect());
  panel->installEventFilter(this);
  // Lowered so the panel's other children stay drawn above the picture.
  lower();
  show();
}

void PictureView::Show(QImage picture) {
  picture_ = std::move(picture);
  update();
}

QImage PictureView::TakePicture() { return std::exchange(picture_, QImage()); }

QImage PictureView::PresentedOn(const QWidget& panel) {
  for (QObject* child : panel.children())
    if (const auto* view = dynamic_cast<const PictureView*>(child)) return view->Picture();
  return {};
}

void PictureView::PaintOver(QWidget& panel, const std::function<void(QImage&)>& paint) {
  for (QObject* child : panel.children()) {
    auto* view = dynamic_cast<PictureView*>(child);
    if (view == nullptr || view->picture_.isNull()) continue;
    // With the view's copy gone, painting does not force the image to detach into a copy.
    QImage picture = view->TakePicture();  // the only holder: painted in place
    try {
      paint(picture);
    } catch (...) {
      view->Show(std::move(picture));  // the view keeps a picture whatever happens
      throw;
    }
    view->Show(std::move(picture));
    return;
  }
}

bool PictureView::eventFilter(QObject* watched, QEvent* event) {
  // Only the parent's resizes count; the event still passes on unchanged.
  if (watched == parent() && event->type() == QEvent::Resize) {
    setGeometry(QRect(QPoint(0, 0), parentWidget()->size()));
    resized_(PixelSize(*parentWidget()));
  }
  return QWidget::eventFilter(watched, event);
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Stretched over the panel; one pixel for one device pixel when the back
  // buffer has the panel's size, on any screen scale.
  if (picture_.isNull()) painter.fillRect(rect(), Qt::black);
  else painter.drawImage(rect(), picture_);
}
