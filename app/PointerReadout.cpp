/*
 * Keeps a label in the view's bottom-left corner showing the finder's text for the pointer. The
 * event filter records pointer moves, clears the label on leave and repositions it on resize.
 * Moves schedule a single deferred lookup that converts the logical position to device pixels.
 */
#include "app/PointerReadout.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

#include "app/DesignFont.h"

namespace {

constexpr int kMargin = 6;  // from the view's corner

}  // namespace

PointerReadout::PointerReadout(QWidget* view, Finder find)
    : QObject(view), view_(view), label_(new QLabel(view)), find_(std::move(find)) {
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);  // the view keeps the pointer
  label_->setFont(DesignFont());
  label_->setStyleSheet(QStringLiteral("QLabel { background: rgba(0, 0, 0, 170); color: rgb(235, 235, 235); "
                                       "padding: 2px 5px; }"));
  label_->hide();
  view->setMouseTracking(true);
  view->installEventFilter(this);
}

void PointerReadout::Refresh() {
  if (!pointer_) return;
  // The finder works in device pixels: at a ratio of 2, a pointer at (10, 5) is looked up at (20,
  // 10).
  Show(find_(*pointer_ * view_->devicePixelRatioF()));
}

bool PointerReadout::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view_) return false;
  switch (event->type()) {
    case QEvent::MouseMove:
      pointer_ = static_cast<const QMouseEvent*>(event)->position();
      RefreshSoon();
      break;
    case QEvent::Leave:
      pointer_.reset();
      Show(std::nullopt);
      break;
    case QEvent::Resize:
      Place();
      break;
    default:
      break;
  }
  // Returning false lets the view handle every event itself as well.
  return false;
}

// A large grid takes a while to search: moves that come meanwhile make one
// search, for where the pointer is by then.
void PointerReadout::RefreshSoon() {
  // Only the first move since the last lookup queues a timer; later moves just update pointer_,
  // which the queued lookup reads.
  if (std::exchange(refreshPending_, true)) return;
  QTimer::singleShot(0, this, [this] {
    refreshPending_ = false;
    Refresh();
  });
}

void PointerReadout::Show(const std::optional<std::string>& text) {
  if (!text) {
    label_->hide();
    return;
  }
  label_->setText(QString::fromStdString(*text));
  label_->adjustSize();
  Place();
  label_->show();
  label_->raise();
}

void PointerReadout::Place() { label_->move(kMargin, view_->height() - label_->height() - kMargin); }
