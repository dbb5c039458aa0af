#pragma once
// A video file read back with FFmpeg's libraries, as a player would read it:
// its codec, pixel format and size, how many frames it decodes to, and its
// first and last frames as pictures.

#include <QImage>
#include <QSize>
#include <QString>

#include <string>

struct VideoProbe {
  std::string error;        // empty when the whole file was read
  std::string codec;        // "h264", "vp9"
  std::string pixelFormat;  // "yuv420p"
  QSize size;
  int frames = 0;
  double seconds = 0;       // from the first frame's time to the last's
  QImage first, last;       // RGB32
};

VideoProbe ProbeVideo(const QString& path);
