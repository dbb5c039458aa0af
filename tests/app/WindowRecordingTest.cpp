// Recording the view and smooth lines in the window, on the OpenGL device
// and the X display that make test provides: a frame for every tick while
// recording, whether the tick drew or not; a sign and the menu's entry while
// it records; failures that leave no file; smooth lines from the view's menu.

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <vector>

#include "VideoProbe.h"
#include "app/ErrorDisplay.h"
#include "app/FileDialogs.h"
#include "app/TForm1.h"
#include "app/VideoFile.h"
#include "app/ViewRecording.h"
#include "d3d/DeviceSetup.h"
#include "d3d/Direct3DLoader.h"
#include "d3d/GlDevice.h"
#include "d3d/GlDirect3D8.h"

namespace {

class WindowRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    SetDirect3DCreateFunction(CreateOpenGLDirect3D8);
    SetErrorBox([this](const QString& text) { errors.push_back(text); });
    SetFileChooser([this](FileDialog dialog) {
      dialogs.push_back(dialog);
      return chosenPath;
    });
  }

  void TearDown() override {
    ReleaseDevice();
    SetDirect3DCreateFunction({});
    SetErrorBox({});
    SetFileChooser({});
  }

  // Shown, with the test's own ticks instead of the timer's, and a first picture.
  void Open(TForm1& form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Timer1->stop();
    ASSERT_NE(Device, nullptr);
    form.Timer1Timer();
  }

  const QLabel* Sign(const TForm1& form) const { return &form.Recording().Sign(); }
  QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir folder;
  QString chosenPath;
  std::vector<QString> errors;
  std::vector<FileDialog> dialogs;
};

// Six still ticks (nothing changes, so nothing is drawn) and six of a running
// animation: twelve frames, at the view's size made even.
TEST_F(WindowRecordingTest, TheVideoHoldsAFrameForEveryTickWhileRecording) {
  TForm1 form;
  Open(form);
  chosenPath = folder.filePath(QStringLiteral("view.mp4"));
  form.RecordVideoAction->trigger();
  ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
  EXPECT_EQ(dialogs, std::vector<FileDialog>{FileDialog::RecordVideo});
  EXPECT_EQ(form.RecordVideoAction->text(), QStringLiteral("Stop Recording"));
  const QSize viewSize(form.PanelWidth(), form.PanelHeight());
  for (int tick = 0; tick < 6; ++tick) form.Timer1Timer();
  form.Button1->click();  // "Stop Drawing": the bubble moves every tick
  for (int tick = 0; tick < 6; ++tick) form.Timer1Timer();
  ASSERT_NE(Sign(form), nullptr);
  EXPECT_TRUE(Sign(form)->isVisible());
  EXPECT_TRUE(Sign(form)->text().contains(QStringLiteral("REC")));
  EXPECT_EQ(form.Recording().FramesRecorded(), 12);

  form.RecordVideoAction->trigger();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(form.RecordVideoAction->text(), QStringLiteral("Record Video\u2026"));
  EXPECT_FALSE(Sign(form)->isVisible());
  EXPECT_EQ(Files(), QStringList{QStringLiteral("view.mp4")});
  const VideoProbe video = ProbeVideo(chosenPath);
  EXPECT_EQ(video.frames, 12);
  EXPECT_EQ(video.size, VideoFrameSize(viewSize));
  EXPECT_NE(video.first, video.last);
}

// A recording that runs when the window closes is written, as if stopped.
TEST_F(WindowRecordingTest, ClosingTheWindowWritesTheRecording) {
  chosenPath = folder.filePath(QStringLiteral("closed.webm"));
  {
    TForm1 form;
    Open(form);
    form.RecordVideoTriggered();
    for (int tick = 0; tick < 3; ++tick) form.Timer1Timer();
  }
  EXPECT_TRUE(errors.empty());
  const VideoProbe video = ProbeVideo(chosenPath);
  EXPECT_EQ(video.codec, "vp9");
  EXPECT_EQ(video.frames, 3);
}

// Cancelled, refused or failed: nothing records, no file, the entry as it was.
TEST_F(WindowRecordingTest, AVideoThatCannotBeStartedSaysWhyAndRecordsNothing) {
  TForm1 form;
  Open(form);
  const struct {
    QString path;
    QString message;
  } cases[] = {
      {QString(), QString()},
      {folder.filePath(QStringLiteral("missing/view.mp4")), QStringLiteral("Cannot save \"%1\": ")},
      {folder.filePath(QStringLiteral("view.xyz")),
       QStringLiteral("Cannot save \"%1\": no video format is known for \".xyz\" (give .mp4 or .webm)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    errors.clear();
    chosenPath = c.path;
    form.RecordVideoTriggered();
    form.Timer1Timer();
    EXPECT_FALSE(form.Recording().Recording());
    EXPECT_EQ(form.RecordVideoAction->text(), QStringLiteral("Record Video\u2026"));
    if (c.message.isEmpty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_TRUE(errors.front().startsWith(c.message.arg(QDir::toNativeSeparators(c.path))))
          << errors.front().toStdString();
    }
    EXPECT_TRUE(Files().isEmpty());
  }
}

// Smooth Lines makes the device anew with samples per pixel, and the next
// tick draws the smooth picture; off again, the plain one comes back.
TEST_F(WindowRecordingTest, SmoothLinesFromTheMenuDrawWithMultisamplingUntilUnchecked) {
  TForm1 form;
  Open(form);
  const QImage plain = form.PresentedPicture();
  EXPECT_FALSE(form.SmoothLinesAction->isChecked());
  form.SmoothLinesAction->trigger();
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(form.SmoothLinesAction->isChecked());
  EXPECT_EQ(form.SmoothLineSamples(), kSmoothLineSamples);
  const auto* device = dynamic_cast<GlDevice*>(Device);
  ASSERT_NE(device, nullptr);
  if (device->SampleCount() == 0) GTEST_SKIP() << "this OpenGL has no multisampled framebuffers";
  form.Timer1Timer();
  const QImage smooth = form.PresentedPicture();
  EXPECT_EQ(smooth.size(), plain.size());
  EXPECT_NE(smooth, plain);
  form.SmoothLinesAction->trigger();
  EXPECT_EQ(form.SmoothLineSamples(), 0);
  form.Timer1Timer();
  EXPECT_EQ(form.PresentedPicture(), plain);
}

}  // namespace
