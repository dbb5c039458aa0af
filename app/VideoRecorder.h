#pragma once
// A video recorded while the window runs: pictures handed over on the
// user-interface thread are encoded on a thread of their own, so that a tick
// only queues its picture. At most a bounded number wait; when the encoder
// falls that far behind, the next picture waits for room, so no frame is
// lost and the animation slows to the encoder's pace, and the recorder says
// that it has fallen behind.

#include <QImage>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class VideoFile;

class VideoRecorder {
 public:
  // Opens the video for pictures of `size`, `mostWaiting` of them at most
  // waiting to be encoded; times are in milliseconds. Throws as VideoFile does.
  VideoRecorder(const QString& path, QSize size, int framesPerSecond, int mostWaiting);
  // Stops the encoding thread; without a Finish the video is not kept.
  ~VideoRecorder();
  VideoRecorder(const VideoRecorder&) = delete;
  VideoRecorder& operator=(const VideoRecorder&) = delete;

  // Queues a frame shown from `milliseconds` on (later than the last one's).
  // Throws std::runtime_error with the encoder's failure once it has failed.
  void Add(QImage picture, std::int64_t milliseconds);

  // Waits until every queued picture is encoded and completes the file.
  // Throws the encoder's failure, or the completion's.
  void Finish();

  // A picture had to wait for room since recording began.
  bool FellBehind() const;
  int FramesAdded() const { return added_; }
  // How many pictures of `size` may wait at a time: about a second's worth,
  // within a bound on the memory they take.
  static int MostWaiting(QSize size);

 private:
  struct Frame {
    QImage picture;
    std::int64_t milliseconds;
  };

  void Encode();

  std::unique_ptr<VideoFile> file_;
  const std::size_t mostWaiting_;
  int added_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Frame> waiting_;   // guarded by mutex_
  bool finishing_ = false;      // guarded by mutex_: no more pictures come
  bool fellBehind_ = false;     // guarded by mutex_
  std::string failure_;         // guarded by mutex_: the encoder's, empty while it works
  std::thread encoder_;
};
