// The main window drawing through the OpenGL device on the X display that
// make test provides.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <optional>
#include <vector>

#include "anim/AnimationClock.h"
#include "app/ErrorDisplay.h"
#include "app/FileDialogs.h"
#include "app/LegendPainter.h"
#include "app/TForm1.h"
#include "d3d/D3DMatrix.h"
#include "d3d/DeviceSetup.h"
#include "d3d/Direct3DLoader.h"
#include "d3d/GlDevice.h"
#include "d3d/GlDirect3D8.h"
#include "render/PointedValue.h"
#include "render/QuantityLegend.h"
#include "render/RenderFrame.h"
#include "render/WarpSurface.h"

namespace {

class WindowOpenGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    SetDirect3DCreateFunction(CreateOpenGLDirect3D8);
    SetErrorBox([this](const QString& text) { errors.push_back(text); });
    SetFileChooser([this](FileDialog) { return chosenPath; });
  }

  void TearDown() override {
    ReleaseDevice();
    SetDirect3DCreateFunction({});
    SetErrorBox({});
    SetFileChooser({});
  }

  QTemporaryDir folder;
  QString chosenPath;
  std::vector<QString> errors;
};

// What the panel shows is what the device last presented, at the panel's
// size in device pixels, and Save Picture writes exactly those pixels.
TEST_F(WindowOpenGLTest, SavePictureWritesExactlyThePixelsPresented) {
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Timer1->stop();  // the test draws its own frames
  ASSERT_NE(Device, nullptr);
  form.Timer1Timer();
  form.Timer1Timer();
  const QImage presented = form.PresentedPicture();
  const qreal scale = form.PanelViewPort->devicePixelRatioF();
  ASSERT_EQ(presented.size(), (QSizeF(form.PanelViewPort->size()) * scale).toSize());
  EXPECT_EQ(presented, static_cast<GlDevice*>(Device)->ReadBackBuffer());

  chosenPath = folder.filePath(QStringLiteral("view.png"));
  form.SavePictureTriggered();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(QImage(chosenPath).convertToFormat(QImage::Format_RGB32), presented);
}

}  // namespace

namespace {

// Where the frame puts the grid points, as the value under the pointer works
// it out, is where the device draws them: a line passes through every one.
TEST_F(WindowOpenGLTest, GridPointsAreDrawnWhereThePointerFindsThem) {
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Timer1->stop();
  form.ApplySettings({"XStep=10", "YStep=10", "SurfaceQuantity=Shape"});
  form.Timer1Timer();
  const QImage picture = form.PresentedPicture();
  ASSERT_FALSE(picture.isNull());
  const D3DMATRIX transform =
      MatrixMultiply(FrameViewMatrix(form), ProjectionMatrix(form.PanelWidth(), form.PanelHeight(), DisplayMode));
  int seen = 0;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) {
      const float x = -150.0f + 30.0f * static_cast<float>(i), y = -150.0f + 30.0f * static_cast<float>(j);
      const float z = 25.5f * static_cast<float>(WarpShape(std::hypot(x, y)));  // the shape's largest is 1, at the centre
      const std::optional<PicturePoint> place = ProjectedPoint(transform, x, y, z, picture.width(), picture.height());
      if (!place) continue;
      const QPoint pixel(static_cast<int>(std::lround(place->x)), static_cast<int>(std::lround(place->y)));
      bool lit = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (picture.rect().contains(pixel + QPoint(dx, dy)) && qGray(picture.pixel(pixel + QPoint(dx, dy))) > 8)
            lit = true;
      EXPECT_TRUE(lit) << x << ", " << y << " at " << place->x << ", " << place->y;
      ++seen;
    }
  EXPECT_GT(seen, 60);
  EXPECT_TRUE(errors.empty());
}

// The legend comes with the next tick and goes with the one after it is
// hidden; the rest of the picture stays pixel for pixel, and Save Picture
// keeps what is shown.
TEST_F(WindowOpenGLTest, TheLegendIsPaintedOverTheViewUntilItIsHidden) {
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Timer1->stop();
  form.Timer1Timer();
  const QImage without = form.PresentedPicture();
  form.ShowLegend(true);
  form.Timer1Timer();
  const QImage with = form.PresentedPicture();
  ASSERT_EQ(with.size(), without.size());
  // Exactly the picture without it with the legend of the window's state painted over, at the screen's scale.
  QImage expected = without;
  const QRect box =
      PaintLegend(expected, ReadQuantityLegend(form, BubblePosition), form.PanelViewPort->devicePixelRatioF());
  EXPECT_EQ(with, expected);
  EXPECT_NE(with, without);
  EXPECT_EQ(box.topLeft(), QPoint(8, 8) * form.PanelViewPort->devicePixelRatioF());

  chosenPath = folder.filePath(QStringLiteral("legend.png"));
  form.SavePictureTriggered();
  EXPECT_EQ(QImage(chosenPath).convertToFormat(QImage::Format_RGB32), with);

  form.ShowLegend(false);
  form.Timer1Timer();
  EXPECT_EQ(form.PresentedPicture(), without);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
