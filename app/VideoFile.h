#pragma once
// A video file made with FFmpeg's libraries: H.264 in MP4 (4:2:0, with its
// index at the front so that browsers start playing while it loads) or VP9
// in WebM, as the name's extension says. It is written into a temporary file
// in the target's folder and renamed over the target only once complete, so
// a failure leaves no partial video and an earlier file whole; a symbolic
// link is followed, and only a regular file is ever replaced.
//
// H.264 in 4:2:0 takes even sides only: a picture with an odd side gets one
// more column or row of the background colour, never a scaled picture.

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

enum class VideoContainer { Mp4, WebM };

// The container the path's extension names, in any case (".MP4" too).
// Throws std::runtime_error naming the file for any other extension or none.
VideoContainer VideoContainerOf(const QString& path);

// The size of the video's frames for pictures of `size`: each side made even.
QSize VideoFrameSize(QSize size);

class VideoFile {
 public:
  // Opens the temporary file and the encoder. `framesPerSecond` is the rate
  // the frames are meant for; each frame's time counts units of
  // 1 / `timeScale` seconds. Throws std::runtime_error, "Cannot save
  // "<path>": <reason>", when it cannot.
  VideoFile(const QString& path, QSize size, int framesPerSecond, int timeScale);
  ~VideoFile();  // without a completed Finish, the temporary file is removed
  VideoFile(const VideoFile&) = delete;
  VideoFile& operator=(const VideoFile&) = delete;

  // One frame shown from `time` on; times must increase. A picture of
  // another size is placed at the top left on the background, cut where it
  // is larger. Throws as the constructor does.
  void Add(const QImage& picture, std::int64_t time);

  // Encodes what the encoder still holds, completes the file and renames it
  // into place. Throws as the constructor does.
  void Finish();

  // The encoder's name as FFmpeg gives it ("libx264", "libvpx-vp9").
  const char* EncoderName() const;

 private:
  struct Encoding;
  std::unique_ptr<Encoding> encoding_;
};
