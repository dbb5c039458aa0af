// Video files and the recorder that feeds one from the window, on pictures
// made here: frames kept at their times, pictures of another size placed on
// the background, nothing lost when the encoder falls behind, and failures
// that leave no partial video and an earlier file whole.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "FileSizeLimit.h"
#include "VideoProbe.h"
#include "app/VideoFile.h"
#include "app/VideoRecorder.h"

namespace {

// A picture unlike its neighbours: a bright square that moves with `number`.
QImage Numbered(QSize size, int number) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.fillRect(QRect(number * 7 % size.width(), number * 5 % size.height(), 20, 20), QColor(240, 200, 40));
  return picture;
}

// Noise, which no encoder can make small.
QImage Noise(QSize size, int seed) {
  QImage picture(size, QImage::Format_RGB32);
  std::uint32_t state = static_cast<std::uint32_t>(seed) * 2654435761u + 1;
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < size.width(); ++x) line[x] = 0xFF000000u | (state = state * 1664525u + 1013904223u) >> 8;
  }
  return picture;
}

class VideoFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QString Path(const QString& name) const { return folder.filePath(name); }
  QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir folder;
};

// Times in milliseconds, as the window records them: the video plays for
// as long as the recording ran, however unevenly the frames came.
TEST_F(VideoFileTest, FramesKeepTheirTimes) {
  for (const char* name : {"times.mp4", "times.webm"}) {
    SCOPED_TRACE(name);
    VideoFile video(Path(name), QSize(64, 48), 60, 1000);
    const int times[] = {0, 17, 33, 50, 120, 137, 400};
    for (int i = 0; i < 7; ++i) video.Add(Numbered(QSize(64, 48), i), times[i]);
    video.Finish();
    const VideoProbe probe = ProbeVideo(Path(name));
    EXPECT_EQ(probe.frames, 7);
    EXPECT_NEAR(probe.seconds, 0.4, 0.002);
  }
}

// A picture larger than the video is cut, a smaller one lies on the
// background at the top left: never scaled.
TEST_F(VideoFileTest, APictureOfAnotherSizeIsPlacedNotScaled) {
  VideoFile video(Path(QStringLiteral("sizes.mp4")), QSize(64, 48), 30, 30);
  QImage white(QSize(32, 24), QImage::Format_RGB32);
  white.fill(Qt::white);
  video.Add(white, 0);
  video.Finish();
  const QImage frame = ProbeVideo(Path(QStringLiteral("sizes.mp4"))).first;
  ASSERT_EQ(frame.size(), QSize(64, 48));
  EXPECT_GT(qGray(frame.pixel(10, 10)), 200);
  EXPECT_LT(qGray(frame.pixel(50, 10)), 40);
  EXPECT_LT(qGray(frame.pixel(10, 40)), 40);
}

// A full disk (a file-size limit stands in for it) fails the video with the
// system's reason; the temporary file goes and the earlier video stays.
TEST_F(VideoFileTest, AFullDiskLeavesNoPartialVideoAndTheEarlierOneWhole) {
  const QString path = Path(QStringLiteral("talk.mp4"));
  QFile earlier(path);
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("earlier");
  earlier.close();
  std::string message;
  {
    const FileSizeLimit limit(64 * 1024);
    if (!limit.Active()) GTEST_SKIP() << "no file-size limit on this platform";
    try {
      VideoFile video(path, QSize(320, 240), 30, 30);
      for (int i = 0; i < 30; ++i) video.Add(Noise(QSize(320, 240), i), i);
      video.Finish();
    } catch (const std::runtime_error& error) {
      message = error.what();
    }
  }
  EXPECT_EQ(message.rfind("Cannot save \"" + QDir::toNativeSeparators(path).toStdString() + "\": ", 0), 0u)
      << message;
  EXPECT_EQ(Files(), QStringList{QStringLiteral("talk.mp4")});
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  EXPECT_EQ(earlier.readAll(), "earlier");
}

// With room for one picture only, the window's side waits for the encoder
// instead of dropping frames, and the recorder says it fell behind.
TEST_F(VideoFileTest, ARecorderThatFallsBehindKeepsEveryFrameAndSaysSo) {
  const QString path = Path(QStringLiteral("behind.mp4"));
  VideoRecorder recorder(path, QSize(320, 240), 60, 1);
  for (int i = 0; i < 40; ++i) recorder.Add(Numbered(QSize(320, 240), i), i * 17);
  EXPECT_EQ(recorder.FramesAdded(), 40);
  recorder.Finish();
  EXPECT_TRUE(recorder.FellBehind());
  EXPECT_EQ(ProbeVideo(path).frames, 40);
}

TEST_F(VideoFileTest, ARecorderNotFinishedKeepsNoFile) {
  {
    VideoRecorder recorder(Path(QStringLiteral("dropped.webm")), QSize(64, 48), 60, 8);
    recorder.Add(Numbered(QSize(64, 48), 1), 0);
  }
  EXPECT_TRUE(Files().isEmpty());
}

// Bounded by memory for large views, about a second of frames for small ones.
TEST(VideoRecorderTest, WaitingPicturesAreBoundedByMemory) {
  EXPECT_EQ(VideoRecorder::MostWaiting(QSize(503, 453)), 60);
  EXPECT_EQ(VideoRecorder::MostWaiting(QSize(3840, 2160)), 4);
  EXPECT_EQ(VideoRecorder::MostWaiting(QSize(16384, 16384)), 2);
}

TEST(VideoFrameSizeTest, OddSidesGrowByOne) {
  EXPECT_EQ(VideoFrameSize(QSize(503, 453)), QSize(504, 454));
  EXPECT_EQ(VideoFrameSize(QSize(640, 360)), QSize(640, 360));
  EXPECT_EQ(VideoFrameSize(QSize(1, 2)), QSize(2, 2));
}

}  // namespace
