/*
 * Records a video from pictures handed over on the caller's thread: Add queues each with its time
 * in milliseconds (the file's time scale is 1000), and one encoding thread passes them in order to
 * the video file. A full queue makes Add wait and marks the recording as behind; an encoder
 * failure is kept and rethrown by the next Add or by Finish.
 */
#include "app/VideoRecorder.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/VideoFile.h"

namespace {

// About a second of a 60 Hz display's ticks, and never more memory than this.
constexpr std::int64_t kMostFramesWaiting = 60;
constexpr std::int64_t kMostBytesWaiting = std::int64_t{128} << 20;

}  // namespace

int VideoRecorder::MostWaiting(QSize size) {
  // Four bytes a pixel, at least 1 so that an empty size cannot divide by zero.
  const std::int64_t bytes = std::max<std::int64_t>(std::int64_t{size.width()} * size.height() * 4, 1);
  // For 1920×1080 a picture takes 8,294,400 bytes, and 134,217,728 / 8,294,400 leaves 16 waiting;
  // a tiny picture is held to 60, a huge one still gets 2.
  return static_cast<int>(std::clamp<std::int64_t>(kMostBytesWaiting / bytes, 2, kMostFramesWaiting));
}

VideoRecorder::VideoRecorder(const QString& path, QSize size, int framesPerSecond, int mostWaiting)
    : file_(std::make_unique<VideoFile>(path, size, framesPerSecond, 1000)),
      mostWaiting_(static_cast<std::size_t>(std::max(mostWaiting, 1))),
      encoder_([this] { Encode(); }) {}

VideoRecorder::~VideoRecorder() {
  {
    const std::lock_guard lock(mutex_);
    finishing_ = true;
    // Dropping the queue ends the thread at once; the unfinished file's temporary copy then goes
    // with file_.
    waiting_.clear();
  }
  changed_.notify_all();
  if (encoder_.joinable()) encoder_.join();
}

void VideoRecorder::Add(QImage picture, std::int64_t milliseconds) {
  std::unique_lock lock(mutex_);
  if (waiting_.size() >= mostWaiting_ && failure_.empty()) {
    fellBehind_ = true;
    changed_.wait(lock, [this] { return waiting_.size() < mostWaiting_ || !failure_.empty(); });
  }
  if (!failure_.empty()) throw std::runtime_error(failure_);
  waiting_.push_back({std::move(picture), milliseconds});
  ++added_;
  lock.unlock();
  changed_.notify_all();
}

void VideoRecorder::Finish() {
  {
    const std::lock_guard lock(mutex_);
    finishing_ = true;
  }
  changed_.notify_all();
  encoder_.join();
  if (!failure_.empty()) throw std::runtime_error(failure_);
  file_->Finish();
}

bool VideoRecorder::FellBehind() const {
  const std::lock_guard lock(mutex_);
  return fellBehind_;
}

// The encoding thread: the pictures in the order they came, until no more
// come or the encoder fails, which ends it with the failure kept.
void VideoRecorder::Encode() {
  for (;;) {
    Frame frame;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !waiting_.empty() || finishing_; });
      // Empty here means finishing, so every queued picture is encoded before the thread ends.
      if (waiting_.empty()) return;
      frame = std::move(waiting_.front());
      waiting_.pop_front();
    }
    // Wakes an Add waiting for room.
    changed_.notify_all();
    std::string failed;
    try {
      file_->Add(frame.picture, frame.milliseconds);
    } catch (const std::exception& error) {
      failed = error.what();
    }
    if (failed.empty()) continue;
    {
      const std::lock_guard lock(mutex_);
      failure_ = std::move(failed);
      waiting_.clear();
    }
    changed_.notify_all();
    return;
  }
}
