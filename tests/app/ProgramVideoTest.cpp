// tessaran --video and --samples on the X display that make test provides:
// videos that decode, as a player decodes them, to the frames asked for in
// the container's codec; failures that leave no file and an earlier one
// whole; smooth lines that light more pixels and are off unless asked for.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <string>

#include "ProgramRun.h"
#include "VideoProbe.h"

namespace {

int LitPixels(const QImage& picture) {
  int lit = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) lit += qGray(picture.pixel(x, y)) > 8 ? 1 : 0;
  return lit;
}

class ProgramVideoTest : public ProgramFilesTest {
 protected:
  QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
};

// The bubble moves between the first frame and the last, so they differ.
TEST_F(ProgramVideoTest, EachContainerDecodesToTheFramesAskedForInItsCodec) {
  for (const auto& [name, codec] : {std::pair{"talk.mp4", "h264"}, std::pair{"talk.webm", "vp9"}}) {
    SCOPED_TRACE(name);
    const ProgramRun run = Tessaran({"--video", Path(name), "--size", "640x360", "--frames", "60", "TimeStep=4"});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("Frame "))) << "progress only on a terminal";
    const VideoProbe video = ProbeVideo(Path(name));
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.codec, codec);
    EXPECT_EQ(video.pixelFormat, "yuv420p");
    EXPECT_EQ(video.size, QSize(640, 360));
    EXPECT_EQ(video.frames, 60);
    EXPECT_NEAR(video.seconds, 59.0 / 30.0, 0.01);
    EXPECT_NE(video.first, video.last);
    EXPECT_GT(LitPixels(video.first), 640 * 360 / 50);
  }
}

// Seconds count frames at the rate given, and an MP4's index comes before
// its frames, so that a browser plays it while it loads.
TEST_F(ProgramVideoTest, SecondsAtARateGiveTheirFramesAndTheIndexComesFirst) {
  const QString path = Path(QStringLiteral("short.MP4"));
  const ProgramRun run = Tessaran({"--video", path, "--size", "96x64", "--seconds", "0.5", "--fps", "24"});
  ASSERT_EQ(run.status, 0) << run.errors.toStdString();
  const VideoProbe video = ProbeVideo(path);
  EXPECT_EQ(video.codec, "h264");
  EXPECT_EQ(video.frames, 12);
  EXPECT_NEAR(video.seconds, 11.0 / 24.0, 0.01);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_GE(bytes.indexOf("moov"), 0);
  EXPECT_LT(bytes.indexOf("moov"), bytes.indexOf("mdat"));
}

// H.264 in 4:2:0 takes even sides: the view's 503 × 453 gets one more column
// and row of the background, and the picture itself is not scaled.
TEST_F(ProgramVideoTest, AnOddSizeIsPaddedByOneColumnAndRowOfTheBackground) {
  const QString path = Path(QStringLiteral("odd.mp4"));
  const ProgramRun run = Tessaran({"--video", path, "--frames", "2", "ScrollBar3=100"});
  ASSERT_EQ(run.status, 0) << run.errors.toStdString();
  const VideoProbe video = ProbeVideo(path);
  ASSERT_EQ(video.size, QSize(504, 454));
  int brightEdge = 0;
  for (int y = 0; y < 454; ++y) brightEdge += qGray(video.first.pixel(503, y)) > 40 ? 1 : 0;
  for (int x = 0; x < 504; ++x) brightEdge += qGray(video.first.pixel(x, 453)) > 40 ? 1 : 0;
  EXPECT_EQ(brightEdge, 0);
  // At the closest zoom the surface fills the view up to its last column.
  int brightInside = 0;
  for (int y = 0; y < 453; ++y) brightInside += qGray(video.first.pixel(502, y)) > 40 ? 1 : 0;
  EXPECT_GT(brightInside, 0);
}

// Nothing is left behind: no video and no temporary file, and a file that
// stood there before is as it was.
TEST_F(ProgramVideoTest, FailuresEndWithStatusOneAndLeaveNoFileAndAnEarlierOneWhole) {
  QFile earlier(Path(QStringLiteral("earlier.mp4")));
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("the talk's earlier video");
  earlier.close();
  const struct {
    QString path;
    QStringList arguments;
    QString message;
    QString glIntegration;
  } cases[] = {
      {Path(QStringLiteral("missing/talk.mp4")), {}, QStringLiteral("Cannot save \"%1\": "), {}},
      {Path(QStringLiteral("talk.xyz")), {},
       QStringLiteral("Cannot save \"%1\": no video format is known for \".xyz\" (give .mp4 or .webm)\n"), {}},
      {Path(QStringLiteral("talk")), {},
       QStringLiteral("Cannot save \"%1\": a video's name ends in .mp4 or .webm.\n"), {}},
      {Path(QStringLiteral("earlier.mp4")), {"XStep=abc"},
       QStringLiteral("XStep: 'abc' is not a valid integer value.\n"), {}},
      {Path(QStringLiteral("earlier.mp4")), {"--frames", "3", "--seconds", "1"},
       QStringLiteral("--frames and --seconds: give one of them\n"), {}},
      {Path(QStringLiteral("earlier.mp4")), {"--fps", "0"},
       QStringLiteral("Bad --fps \"0\": give a whole number from 1 to 240\n"), {}},
      {Path(QStringLiteral("earlier.mp4")), {}, QStringLiteral("Direct3DCreate - DirectX8 required.\n"),
       QStringLiteral("none")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString() + " " + c.arguments.join(u' ').toStdString());
    const ProgramRun run = Tessaran(QStringList{"--video", c.path} + c.arguments, c.glIntegration);
    EXPECT_EQ(run.status, 1);
    const QString message = c.message.contains(QStringLiteral("%1")) ? c.message.arg(QDir::toNativeSeparators(c.path))
                                                                   : c.message;
    EXPECT_TRUE(run.errors.contains(message)) << run.errors.toStdString();
    EXPECT_EQ(Files(), QStringList{QStringLiteral("earlier.mp4")});
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "the talk's earlier video");
    earlier.close();
  }
}

// The same frame drawn with and without smooth lines: multisampling blends
// the lines' edges into their neighbours, so more pixels are lit; without
// it, or with one sample, the picture is the plain one.
TEST_F(ProgramVideoTest, SmoothLinesLightMorePixelsAndAreOffUnlessAskedFor) {
  const QImage plain = Drawn(QStringLiteral("plain.png"), {});
  const QImage smooth = Drawn(QStringLiteral("smooth.png"), {"--samples", "8"});
  ASSERT_EQ(smooth.size(), plain.size());
  EXPECT_NE(smooth, plain);
  EXPECT_GT(LitPixels(smooth), LitPixels(plain) * 11 / 10);
  EXPECT_EQ(Drawn(QStringLiteral("none.png"), {"--samples", "0"}), plain);
  EXPECT_EQ(Drawn(QStringLiteral("one.png"), {"--samples", "1"}), plain);
  // A scene keeps them; the command line's count stands over the scene's.
  EXPECT_EQ(Drawn(QStringLiteral("scene.png"), {"SmoothLines=8"}), smooth);
  EXPECT_EQ(Drawn(QStringLiteral("over.png"), {"--samples", "0", "SmoothLines=8"}), plain);
}

}  // namespace
