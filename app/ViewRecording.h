#pragma once
// Recording what the view shows into a video, started and stopped from the
// view's menu. Every tick of the window's timer adds a frame, the picture
// last presented again when nothing new was drawn, stamped with the time
// since the start, so the video plays in real time. While it records, the
// menu's entry reads "Stop Recording" and a sign in the view's corner shows
// a red dot and the time recorded, and says when the encoder has fallen
// behind (the animation then waits for it; no frame is left out).

#include <QElapsedTimer>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

class QAction;
class QImage;
class QLabel;
class QWidget;
class VideoRecorder;

class ViewRecording {
 public:
  // The sign goes over `view`; `action` is the menu's entry that starts and stops.
  ViewRecording(QWidget* view, QAction* action);
  ~ViewRecording();  // an unfinished video is not kept
  ViewRecording(const ViewRecording&) = delete;
  ViewRecording& operator=(const ViewRecording&) = delete;

  bool Recording() const { return recorder_ != nullptr; }

  // A video at `path` of pictures of `size`, meant for `framesPerSecond`.
  // Throws as VideoFile does, and nothing is recorded then.
  void Start(const QString& path, QSize size, int framesPerSecond);

  // This tick's frame: `picture`, the one the view shows (none before the
  // first is presented). An encoder that has failed ends the recording, its
  // file not kept, and its message is thrown.
  void Tick(const QImage& picture);

  // Ends the recording and completes the file; throws as VideoFile does,
  // and the recording has ended then too, with no file kept.
  void Stop();

  int FramesRecorded() const;
  // The sign over the view, shown while recording.
  const QLabel& Sign() const { return *sign_; }

 private:
  void ShowSign();
  void End();

  QWidget* view_;
  QAction* action_;
  QLabel* sign_;  // the view's child
  std::unique_ptr<VideoRecorder> recorder_;
  QElapsedTimer clock_;
  std::int64_t lastTime_ = -1;  // milliseconds, of the last frame
  QString signText_;
};
