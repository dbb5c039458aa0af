/*
 * Drives a VideoRecorder from the view's timer. Start creates the recorder and restarts the clock.
 * Each Tick stamps its picture with the milliseconds since Start and queues it. Stop, or a failed
 * Add, goes through End, which restores the menu caption and hides the sign. Stop moves the
 * recorder out before calling End, so the menu and Recording() are already reset before Finish
 * runs, even if Finish throws.
 */
#include "app/ViewRecording.h"

#include <QAction>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <utility>

#include "app/VideoRecorder.h"

namespace {

constexpr int kSignMargin = 6;  // pixels between the sign and the view's corner

const QString kRecordCaption = QStringLiteral("Record Video\u2026");
const QString kStopCaption = QStringLiteral("Stop Recording");

// Shows minutes, then seconds padded to two digits: 125400 ms is 125 s, shown as 2:05.
QString Duration(std::int64_t milliseconds) {
  const std::int64_t seconds = milliseconds / 1000;
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

ViewRecording::ViewRecording(QWidget* view, QAction* action)
    : view_(view), action_(action), sign_(new QLabel(view)) {
  sign_->setAttribute(Qt::WA_TransparentForMouseEvents);
  sign_->setTextFormat(Qt::RichText);
  sign_->setStyleSheet(QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 170); padding: 2px 6px; }"));
  sign_->hide();
}

ViewRecording::~ViewRecording() = default;

void ViewRecording::Start(const QString& path, QSize size, int framesPerSecond) {
  recorder_ = std::make_unique<VideoRecorder>(path, size, framesPerSecond, VideoRecorder::MostWaiting(size));
  clock_.start();
  lastTime_ = -1;
  signText_.clear();
  action_->setText(kStopCaption);
  ShowSign();
}

// Two ticks within one millisecond still get times one after the other.
void ViewRecording::Tick(const QImage& picture) {
  if (!recorder_ || picture.isNull()) return;
  // For example, with a last stamp of 40, a clock reading of 40 gives 41, while a reading of 57
  // gives 57.
  lastTime_ = std::max<std::int64_t>(lastTime_ + 1, clock_.elapsed());
  try {
    recorder_->Add(picture, lastTime_);
  } catch (...) {
    // End drops recorder_, so later Ticks return at once and Recording() reads false.
    End();
    throw;
  }
  ShowSign();
}

void ViewRecording::Stop() {
  if (!recorder_) return;
  const std::unique_ptr<VideoRecorder> recorder = std::move(recorder_);
  End();
  recorder->Finish();
}

int ViewRecording::FramesRecorded() const { return recorder_ ? recorder_->FramesAdded() : 0; }

void ViewRecording::End() {
  recorder_.reset();
  action_->setText(kRecordCaption);
  sign_->hide();
}

// Its text changes once a second, or when the encoder falls behind; its
// place follows the view's size.
void ViewRecording::ShowSign() {
  QString text = QStringLiteral("<span style=\"color: #ff2020\">\u25CF</span> REC %1")
                     .arg(Duration(std::max<std::int64_t>(lastTime_, 0)));
  // ShowSign dereferences recorder_, so it is only called while a recorder exists: from Start and
  // from a Tick whose Add succeeded.
  if (recorder_->FellBehind()) text += QStringLiteral(" \u2013 the encoder is behind: the animation waits for it");
  // Text and size are set only when the text differs, which happens about once a second, so most
  // ticks skip the relayout.
  if (text != signText_) {
    signText_ = text;
    sign_->setText(text);
    sign_->adjustSize();
  }
  // Keeps the sign kSignMargin from the top right corner. A view narrower than the sign puts it at
  // the left edge instead of off screen.
  sign_->move(std::max(view_->width() - sign_->width() - kSignMargin, 0), kSignMargin);
  sign_->show();
  sign_->raise();
}
