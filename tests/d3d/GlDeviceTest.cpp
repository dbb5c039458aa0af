// The OpenGL device through the program's own path (setup on a panel widget,
// frames from the renderer), checked on the pictures it reads back.

#include "d3d/GlDevice.h"

#include <QApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "d3d/DeviceSetup.h"
#include "d3d/Direct3DLoader.h"
#include "d3d/GlDirect3D8.h"
#include "d3d/GlLineShaders.h"
#include "d3d/PictureView.h"
#include "render/ReferenceSurface.h"
#include "render/ControlSnapshot.h"
#include "render/SegmentPair.h"
#include "render/RenderFrame.h"

namespace {

// Fits a plain QWidget to the DevicePanel interface that device setup reads, so the device is
// built on the test's own widget. A test changes the two public fields to alter what the panel
// reports before the next setup or RecreateDevice.
class WidgetPanel final : public DevicePanel {
 public:
  explicit WidgetPanel(QWidget& widget) : widget_(widget) {}
  // The handle given to the device is the widget's own address, the same form GlDirect3D8Test
  // builds by hand for CreateDevice.
  HWND NativeWindow() override { return static_cast<QWidget*>(&widget_); }
  // Only the width can be forced. When `width` is set it replaces the widget's width; the height
  // always comes from the widget.
  UINT Width() const override { return width ? *width : static_cast<UINT>(widget_.width()); }
  UINT Height() const override { return static_cast<UINT>(widget_.height()); }
  D3DMULTISAMPLE_TYPE MultiSampleType() const override { return samples; }

  std::optional<UINT> width;  // a size the widget cannot take, to make creation fail
  // Read only through MultiSampleType, so a new value takes effect at the next setup or
  // RecreateDevice and not on the current device.
  D3DMULTISAMPLE_TYPE samples = D3DMULTISAMPLE_NONE;

 private:
  QWidget& widget_;
};

// Each call moves the time on by 10 ms and returns the new value: 10, then 20, then 30. The time a
// frame sees therefore depends only on how often the clock was asked, not on the machine.
class FixedClock final : public FrameClock {
 public:
  double NowMilliseconds() override { return now += 10; }
  double now = 0;
};

struct Rgb {
  int r, g, b;
};

// Reads one pixel as 0–255 channels and drops alpha.
Rgb At(const QImage& picture, int x, int y) {
  const QRgb pixel = picture.pixel(x, y);
  return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

// A colour counts only when it is clearly dominant. (200, 30, 20) is reddish because 200 > 3 × 50,
// but (100, 30, 10) is not because 100 < 120. Dim or mixed pixels fall into neither class.
bool Reddish(Rgb c) { return c.r > 40 && c.r > 3 * (c.g + c.b); }
bool Bluish(Rgb c) { return c.b > 40 && c.b > 3 * (c.r + c.g); }

// Where a world point lands in a picture of the given size, by the frame's own matrices.
QPointF ScreenPoint(const ControlSnapshot& window, const D3DDISPLAYMODE& mode, float x, float y, float z) {
  // A point is turned by the horizontal angle first and then tilted by the vertical one, because
  // the row-vector product below applies the left matrix first.
  const D3DMATRIX rotation =
      MatrixMultiply(TurnMatrix(DegreesToRadians(window.SliderPosition(FrameSlider::HorizontalAngle))),
                     TiltMatrix(DegreesToRadians(window.SliderPosition(FrameSlider::VerticalAngle))));
  const float distance = CameraDistance(window.SliderPosition(FrameSlider::Zoom));
  // Built from the same helpers, rotation and zoom distance as the frame, so it must change
  // together with any change to how the frame places its camera.
  const D3DMATRIX view = MatrixMultiply(CameraTranslation(rotation, distance), rotation);
  const D3DMATRIX all =
      MatrixMultiply(view, ProjectionMatrix(window.PanelWidth(), window.PanelHeight(), mode));
  const float p[4] = {x, y, z, 1.0f};
  float clip[4] = {};
  // Row vector times matrix: clip[c] = Σ p[r]·m[r][c], the same convention the D3D matrices use.
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) clip[column] += p[row] * all.m[row][column];
  // Perspective divide, then the range -1..1 is mapped onto pixels, with y flipped so that
  // view-space up is row 0. A clip x/w of 0 lands at 251.5 on a 503-wide panel.
  return {(clip[0] / clip[3] + 1.0) / 2.0 * window.PanelWidth(),
          (1.0 - clip[1] / clip[3]) / 2.0 * window.PanelHeight()};
}

// Where two pictures differ, for a failure message: how many pixels, and the first.
std::string Difference(const QImage& a, const QImage& b) {
  // Returning early avoids reading pixels beyond the smaller picture.
  if (a.size() != b.size()) return "sizes differ";
  int count = 0;
  QPoint first;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = {x, y};
  return std::to_string(count) + " pixels differ, the first at " + std::to_string(first.x()) + "," +
         std::to_string(first.y());
}

// Counts every pixel that is not exactly opaque black, so even a faint fogged line counts as lit.
int LitPixels(const QImage& picture) {
  int lit = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) lit += picture.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
  return lit;
}

// A device set up by the program's own steps on a 503 × 453 panel.
class GlDeviceTest : public ::testing::Test {
 protected:
  // The panel is sized before setup because the back buffer takes the panel's size. RunSetup
  // returns the thrown message, so a failed ASSERT prints why setup failed.
  void SetUp() override {
    panel.resize(503, 453);
    SetDirect3DCreateFunction(CreateOpenGLDirect3D8);
    ASSERT_EQ(RunSetup(), std::nullopt);
    // The dynamic_cast yields null when Device was created by anything other than the OpenGL
    // implementation, which stops the test there.
    device = dynamic_cast<GlDevice*>(Device);
    ASSERT_NE(device, nullptr);
  }

  // A shown panel takes a new size only when the display confirms it, which
  // a busy machine may take a while to do.
  void ResizeShownPanel(QSize size) {
    // The panel is shown first so the resize reaches the display. EXPECT rather than ASSERT lets
    // the caller's own size checks still run and report.
    panel.show();
    panel.resize(size);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.size() == size; }, 5000));
  }

  // The creation function is cleared after the release, so no later test inherits the OpenGL
  // factory by accident.
  void TearDown() override {
    ReleaseDevice();
    SetDirect3DCreateFunction({});
  }

  std::optional<std::string> RunSetup() {
    try {
      // SetupDevice reports failure by throwing std::runtime_error. The text is returned so a test
      // can compare it word for word, as the driver-limit test does.
      SetupDevice(devicePanel);
    } catch (const std::runtime_error& error) {
      return std::string(error.what());
    }
    return std::nullopt;
  }

  QImage RenderScene() {
    // Bubble position 0, the shared window snapshot and the advancing clock. The picture comes
    // back from the back buffer, not from the screen.
    RenderFrame(*Device, DisplayMode, 0, window, clock);
    return device->ReadBackBuffer();
  }

  // The frame drawn the plain way: the straightforward surface, and every
  // segment its own draw call with line ends of its own.
  QImage RenderPlainly(Extended bubblePosition) {
    // Gathering is off only for this one frame and is turned back on afterwards, so every other
    // render in the test uses the gathered path.
    device->SetGathering(false);
    RenderFrame(*Device, DisplayMode, bubblePosition, window, clock, DrawSurfaceGridReference);
    device->SetGathering(true);
    return device->ReadBackBuffer();
  }

  // View space straight onto the screen through the frame's projection:
  // x right, y up, z the distance ahead.
  void UseViewSpace(bool fog, bool lighting = false) {
    // With identity world and view matrices, vertex coordinates are view space, projected as on
    // the 503 × 453 panel.
    const D3DMATRIX identity = IdentityMatrix();
    const D3DMATRIX projection = ProjectionMatrix(503, 453, DisplayMode);
    Device->SetTransform(D3DTS_WORLD, &identity);
    Device->SetTransform(D3DTS_VIEW, &identity);
    Device->SetTransform(D3DTS_PROJECTION, &projection);
    Device->SetRenderState(D3DRS_LIGHTING, lighting ? 1 : 0);
    Device->SetRenderState(D3DRS_FOGENABLE, fog ? 1 : 0);
    // Exponential fog, so the share of the line that stays visible is exp(-density × depth) once a
    // density is set.
    Device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_EXP);
    // In D3D8 the vertex format code is passed through SetVertexShader.
    Device->SetVertexShader(kLineVertexFormat);
    // Clears colour to black and depth to 1.0. Every case starts from an empty picture, and any
    // line inside the far plane passes the depth test.
    Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  }

  void DrawLine(LineVertex from, LineVertex to) {
    // One line-list primitive per call, so each segment reaches the device as its own draw.
    const SegmentPair pair{from, to};
    Device->DrawPrimitiveUP(D3DPT_LINELIST, 1, pair.data(), kLineVertexStride);
  }

  // Parallel lines one unit apart, across x (or along y when `vertical`),
  // filling a band `halfWidth` units either side of the axis at depth z.
  void DrawBand(bool vertical, float halfWidth, float reach, float z, D3DCOLOR colour) {
    // Offsets step by 0.5, so halfWidth 5 gives 21 lines from -5 to 5. Both ends are exact in
    // float arithmetic, so the last line at +5 is drawn.
    for (float offset = -halfWidth; offset <= halfWidth; offset += 0.5f) {
      if (vertical) DrawLine({offset, -reach, z, colour, 0}, {offset, reach, z, colour, 0});
      else DrawLine({-reach, offset, z, colour, 0}, {reach, offset, z, colour, 0});
    }
  }

  // `panel` is declared before `devicePanel`, which keeps a reference to it, so the widget exists
  // by the time that reference is taken.
  QWidget panel;
  WidgetPanel devicePanel{panel};
  GlDevice* device = nullptr;
  // The slider and field values that RenderFrame reads. Tests change them between renders.
  ControlSnapshot window;
  FixedClock clock;
};

TEST_F(GlDeviceTest, SetupTakesThePrimaryScreenAndGivesABackBufferOfThePanelsSize) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // The display mode is in device pixels: a 1280 × 800 screen at a device pixel ratio of 2 gives
  // 2560 × 1600.
  const QSize pixels = screen->size() * screen->devicePixelRatio();
  EXPECT_EQ(DisplayMode.Width, static_cast<UINT>(pixels.width()));
  EXPECT_EQ(DisplayMode.Height, static_cast<UINT>(pixels.height()));
  EXPECT_EQ(DisplayMode.Format, D3DFMT_X8R8G8B8);
  EXPECT_EQ(device->BackBufferSize(), QSize(503, 453));
}

TEST_F(GlDeviceTest, LookingStraightDownTheWallIsRedBehindTheBubbleAndBlueAheadOfIt) {
  window.SetSlider(FrameSlider::VerticalAngle, 180);
  window.SetSlider(FrameSlider::HorizontalAngle, 0);
  const QImage picture = RenderScene();
  // `ahead` is the on-screen direction of world +x from the origin.
  const QPointF centre = ScreenPoint(window, DisplayMode, 0, 0, 0);
  const QPointF ahead = ScreenPoint(window, DisplayMode, 50, 0, 0) - centre;
  int redAhead = 0, redBehind = 0, blueAhead = 0, blueBehind = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QPointF fromCentre = QPointF(x + 0.5, y + 0.5) - centre;
      // A pixel is ahead when the offset of its centre from the origin's image points the same way
      // as `ahead`, judged by the sign of their dot product.
      const bool isAhead = QPointF::dotProduct(fromCentre, ahead) > 0;
      const Rgb c = At(picture, x, y);
      if (Reddish(c)) ++(isAhead ? redAhead : redBehind);
      if (Bluish(c)) ++(isAhead ? blueAhead : blueBehind);
    }
  EXPECT_GT(redBehind, 500);
  EXPECT_GT(blueAhead, 500);
  // The wrong side may hold under a fiftieth of the right side's count: 1000 red pixels behind
  // allow at most 19 red pixels ahead.
  EXPECT_LT(redAhead, redBehind / 50);
  EXPECT_LT(blueBehind, blueAhead / 50);
}

TEST_F(GlDeviceTest, OutsideThePlottedRectangleTheBackgroundIsOpaqueBlack) {
  window.SetSlider(FrameSlider::VerticalAngle, 180);
  // A ±60 range keeps the plotted rectangle well inside the picture.
  for (FrameField field : {FrameField::RangeXMinus, FrameField::RangeYMinus}) window.SetField(field, "-60");
  for (FrameField field : {FrameField::RangeXPlus, FrameField::RangeYPlus}) window.SetField(field, "60");
  const QImage picture = RenderScene();
  // 20 × 20 squares at the four corners: 483 = 503 − 20 and 433 = 453 − 20.
  for (const QPoint corner : {QPoint(0, 0), QPoint(483, 0), QPoint(0, 433), QPoint(483, 433)})
    for (int y = corner.y(); y < corner.y() + 20; ++y)
      for (int x = corner.x(); x < corner.x() + 20; ++x) ASSERT_EQ(picture.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
  const QPointF centre = ScreenPoint(window, DisplayMode, 0, 0, 0);
  int lit = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) lit += picture.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
  // Confirms the black corners do not come from an empty picture.
  EXPECT_GT(lit, 1000) << "the grid around " << centre.x() << "," << centre.y() << " is drawn";
}

TEST_F(GlDeviceTest, AtZoomOneTheFogTakesNearlyEverything) {
  const auto brightest = [](const QImage& picture) {
    int most = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const Rgb c = At(picture, x, y);
        most = std::max({most, c.r, c.g, c.b});
      }
    return most;
  };
  // The default zoom must show a channel above 100, and zoom 1 must leave every channel at 2 or
  // below.
  EXPECT_GT(brightest(RenderScene()), 100);
  window.SetSlider(FrameSlider::Zoom, 1);
  EXPECT_LE(brightest(RenderScene()), 2);
}

TEST_F(GlDeviceTest, TheNearerLineHidesTheFartherInEitherOrderAndAnEqualDepthGoesToTheLater) {
  struct Case {
    const char* name;
    float redDepth, blueDepth;
    bool redFirst;
    Rgb expected;
  };
  // Red is a horizontal band and blue a vertical one, crossing at the centre pixel (251, 226) of
  // the 503 × 453 picture. The last case puts both at the same depth, and the later-drawn blue
  // must win there.
  const Case cases[] = {
      {"red nearer, drawn first", 100, 200, true, {255, 0, 0}},
      {"red nearer, drawn last", 100, 200, false, {255, 0, 0}},
      {"blue nearer, drawn first", 200, 100, false, {0, 0, 255}},
      {"same depth, blue drawn last", 100, 100, true, {0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called in each case so the colour and depth clear wipes out the previous case.
    UseViewSpace(false);
    Device->BeginScene();
    if (c.redFirst) DrawBand(false, 5, 60, c.redDepth, 0xFFFF0000);
    DrawBand(true, 10, 120, c.blueDepth, 0xFF0000FF);
    if (!c.redFirst) DrawBand(false, 5, 60, c.redDepth, 0xFFFF0000);
    Device->EndScene();
    const Rgb centre = At(device->ReadBackBuffer(), 251, 226);
    EXPECT_EQ(centre.r, c.expected.r);
    EXPECT_EQ(centre.g, c.expected.g);
    EXPECT_EQ(centre.b, c.expected.b);
  }
}

TEST_F(GlDeviceTest, LinesBeforeTheNearPlaneAreCutAndViewSpaceUpIsThePicturesTop) {
  UseViewSpace(false);
  Device->BeginScene();
  // The green line at view y 20 and depth 60 must appear only in the upper half of the picture.
  DrawBand(false, 3, 30, 40, 0xFFFF0000);  // nearer than the near plane at 50
  DrawLine({-30, 20, 60, 0xFF00FF00, 0}, {30, 20, 60, 0xFF00FF00, 0});
  Device->EndScene();
  const QImage picture = device->ReadBackBuffer();
  int redPixels = 0, greenAbove = 0, greenBelow = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const Rgb c = At(picture, x, y);
      redPixels += c.r > 0 ? 1 : 0;
      if (c.g > 0) ++(y < picture.height() / 2 ? greenAbove : greenBelow);
    }
  EXPECT_EQ(redPixels, 0);
  EXPECT_GT(greenAbove, 100);
  EXPECT_EQ(greenBelow, 0);
}

TEST_F(GlDeviceTest, ExponentialFogMixesTheLineWithTheFogColourByItsViewDepth) {
  struct Case {
    const char* name;
    bool fog, lighting;
    D3DCOLOR fogColour;
    double expected;
  };
  // exp(-0.4) ≈ 0.670. Into black: 255 × 0.670 ≈ 171. Into grey: 171 + 128 × 0.330 ≈ 213. Lit with
  // no lights: only the fog share, 128 × 0.330 ≈ 42.
  const double visible = std::exp(-0.004 * 100);  // at view depth 100
  const Case cases[] = {
      {"fog off", false, false, 0, 255},
      {"into black", true, false, 0x00000000, 255 * visible},
      {"into grey", true, false, 0x00808080, 255 * visible + 128 * (1 - visible)},
      {"lit without lights", false, true, 0, 0},
      {"lit into grey", true, true, 0x00808080, 128 * (1 - visible)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseViewSpace(c.fog, c.lighting);
    const float density = 0.004f;
    DWORD densityBits;
    // The fog density render state carries the float's bits in a DWORD. memcpy copies those bits
    // without breaking aliasing rules.
    std::memcpy(&densityBits, &density, sizeof densityBits);
    Device->SetRenderState(D3DRS_FOGDENSITY, densityBits);
    Device->SetRenderState(D3DRS_FOGCOLOR, c.fogColour);
    Device->BeginScene();
    DrawBand(false, 5, 60, 100, 0xFFFFFFFF);
    Device->EndScene();
    const Rgb centre = At(device->ReadBackBuffer(), 251, 226);
    // The tolerance of 1.5 allows one step of rounding in an 8-bit channel.
    EXPECT_NEAR(centre.r, c.expected, 1.5);
    EXPECT_NEAR(centre.b, c.expected, 1.5);
  }
}

// Lighting and fog choose the program a line is drawn with, so a change
// between two lines of one scene must reach the second line and not the first.
TEST_F(GlDeviceTest, EachLineKeepsTheLightingAndFogSetWhenItWasDrawn) {
  UseViewSpace(true);
  const float density = 0.004f;
  Device->SetRenderState(D3DRS_FOGDENSITY, std::bit_cast<DWORD>(density));
  Device->SetRenderState(D3DRS_FOGCOLOR, 0x00000000);
  const double fogged = 255 * std::exp(-0.004 * 100);
  Device->BeginScene();
  // Four lines at view y 20, 0, -20 and -40, each drawn after a different change of state within
  // one scene.
  DrawLine({-60, 20, 100, 0xFFFFFFFF, 0}, {60, 20, 100, 0xFFFFFFFF, 0});  // fogged
  Device->SetRenderState(D3DRS_FOGENABLE, 0);
  DrawLine({-60, 0, 100, 0xFFFFFFFF, 0}, {60, 0, 100, 0xFFFFFFFF, 0});  // clear
  Device->SetRenderState(D3DRS_LIGHTING, 1);
  DrawLine({-60, -20, 100, 0xFFFFFFFF, 0}, {60, -20, 100, 0xFFFFFFFF, 0});  // lit, no lights: black
  Device->SetRenderState(D3DRS_FOGENABLE, 1);
  Device->SetRenderState(D3DRS_FOGCOLOR, 0x00808080);
  DrawLine({-60, -40, 100, 0xFFFFFFFF, 0}, {60, -40, 100, 0xFFFFFFFF, 0});  // lit into grey fog
  Device->EndScene();
  const QImage picture = device->ReadBackBuffer();
  const auto brightest = [&](int from, int to) {
    int most = 0;
    for (int y = from; y <= to; ++y) most = std::max(most, At(picture, 251, y).r);
    return most;
  };
  // Treats view y = 100 at depth 100 as the top edge. rowOf(20) = 226.5 − 45.3 ≈ 181, and
  // rowOf(-40) ≈ 317.
  const auto rowOf = [](float viewY) { return static_cast<int>(std::lround(226.5 - viewY * 226.5 / 100.0)); };
  const double greyFog = 128 * (1 - std::exp(-0.004 * 100));
  struct Case {
    const char* name;
    float viewY;
    double expected;
  };
  for (const Case& c : {Case{"fogged", 20, fogged}, Case{"clear", 0, 255}, Case{"lit", -20, 0},
                        Case{"lit into grey fog", -40, greyFog}}) {
    SCOPED_TRACE(c.name);
    const int row = rowOf(c.viewY);
    // The brightest red over seven rows around the estimate, so rounding of the exact row does not
    // matter.
    EXPECT_NEAR(brightest(row - 3, row + 3), c.expected, 1.5);
  }
}

TEST_F(GlDeviceTest, TheColourIsInterpolatedAlongTheLine) {
  UseViewSpace(false);
  Device->BeginScene();
  // 21 lines running from red at x = -60 to blue at x = 60. At the centre each channel should be
  // about half of 255, with no green at all.
  for (float y = -5; y <= 5; y += 0.5f) DrawLine({-60, y, 100, 0xFFFF0000, 0}, {60, y, 100, 0xFF0000FF, 0});
  Device->EndScene();
  const Rgb middle = At(device->ReadBackBuffer(), 251, 226);
  EXPECT_NEAR(middle.r, 128, 4);
  EXPECT_NEAR(middle.b, 128, 4);
  EXPECT_EQ(middle.g, 0);
}

TEST_F(GlDeviceTest, SegmentsWithEndsThatAreNotFinitePointsDrawNothingAndSpoilNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  // The same scene with and without the four bad segments. The second blue band is drawn after
  // them, so it shows whether they disturbed anything that came later.
  const auto draw = [&](bool withBadSegments) {
    UseViewSpace(true);
    Device->BeginScene();
    DrawBand(false, 5, 60, 100, 0xFFFF0000);
    if (withBadSegments) {
      DrawLine({nan, 0, 100, 0xFF00FF00, 0}, {30, 40, 100, 0xFF00FF00, 0});
      DrawLine({-30, -40, 100, 0xFF00FF00, 0}, {0, nan, 100, 0xFF00FF00, 0});
      // An infinite depth rather than a NaN.
      DrawLine({-30, -40, infinity, 0xFF00FF00, 0}, {30, 40, 100, 0xFF00FF00, 0});
      DrawLine({nan, nan, nan, 0xFF00FF00, 0}, {nan, nan, nan, 0xFF00FF00, 0});
    }
    DrawBand(true, 2, 40, 150, 0xFF0000FF);
    Device->EndScene();
    return device->ReadBackBuffer();
  };
  EXPECT_TRUE(draw(true) == draw(false));
}

// Gathered segments share the vertex where one ends and the next begins and
// go to the driver in a few indexed draws; the picture must not change.
TEST_F(GlDeviceTest, FramesArePixelForPixelThoseOfOneDrawCallPerSegment) {
  struct Case {
    const char* name;
    int verticalAngle;
    Extended bubblePosition;
    const char* xStep;
    const char* yStep;
    // Checked in both directions: a blank case must light nothing, and every other case must light
    // at least one pixel.
    bool blank;  // nothing the fog leaves visible
  };
  const Case cases[] = {
      {"defaults", 135, 0, "100", "100", false},
      {"bubble at 30", 135, 30, "100", "100", false},
      {"no steps along x: every x is not a number", 135, 0, "0", "100", true},
      {"a negative count: no surface", 135, 0, "-5", "100", true},
      {"a long beam", 135, 5000, "100", "100", false},
      {"looking straight down", 180, 0, "100", "100", false},
      {"a grid that needs several draws", 180, 0, "300", "250", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.SetSlider(FrameSlider::VerticalAngle, c.verticalAngle);
    window.SetField(FrameField::XStep, c.xStep);
    window.SetField(FrameField::YStep, c.yStep);
    // The plain reference is drawn first, then the gathered frame with the same window and bubble
    // position.
    const QImage plain = RenderPlainly(c.bubblePosition);
    RenderFrame(*Device, DisplayMode, c.bubblePosition, window, clock);
    const QImage gathered = device->ReadBackBuffer();
    EXPECT_EQ(LitPixels(gathered) == 0, c.blank);
    EXPECT_TRUE(gathered == plain) << Difference(gathered, plain);
  }
}

// A random walk of short segments in every direction at a few depths, so
// lines cross and tie: most start where the one before ended (some in
// another colour there), some jump,
// some have a non-finite end, some have no length, some go twice, several
// come in one call, the fog colour changes part way and there are more
// than one draw can take.
TEST_F(GlDeviceTest, ChainedSegmentsDrawAsTheSameSegmentsSentOneByOne) {
  const auto draw = [&](bool gathering) {
    device->SetGathering(gathering);
    UseViewSpace(true);
    const float density = 0.004f;
    DWORD densityBits;
    std::memcpy(&densityBits, &density, sizeof densityBits);
    Device->SetRenderState(D3DRS_FOGDENSITY, densityBits);
    Device->SetRenderState(D3DRS_FOGCOLOR, 0x00404040);
    // The same seed in both runs gives the same segment sequence, so gathering is the only
    // difference between them.
    std::mt19937 random(7);
    // Returns 0..n-1.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const D3DCOLOR colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    const float depths[] = {100, 100, 120, 150};
    LineVertex at{0, 0, 100, colours[0], 0};
    std::vector<LineVertex> call;
    Device->BeginScene();
    for (int segment = 0; segment < 70000; ++segment) {
      // The fog colour changes at segments 10000, 30000 and 50000, to 0 × 0x202020 = black, then
      // 0x202020, then 0x404040.
      if (segment % 20000 == 10000)
        Device->SetRenderState(D3DRS_FOGCOLOR, 0x00202020u * static_cast<DWORD>(segment / 20000));
      // One step in ten jumps to a new point with x in -20..20 and y in -15..15, both in quarter
      // units, at a random depth and colour.
      if (pick(10) == 0) at = {static_cast<float>(pick(161) - 80) / 4, static_cast<float>(pick(121) - 60) / 4,
                               depths[pick(4)], colours[pick(4)], 0};
      if (pick(8) == 0) at.Diffuse = colours[pick(4)];  // a new colour where the last line ended
      LineVertex next = at;
      // Steps of -1..1 in quarter units, kept inside the same box.
      next.X = std::clamp(at.X + static_cast<float>(pick(9) - 4) / 4, -20.0f, 20.0f);
      next.Y = std::clamp(at.Y + static_cast<float>(pick(9) - 4) / 4, -15.0f, 15.0f);
      next.Z = pick(3) == 0 ? depths[pick(4)] : at.Z;
      next.Diffuse = colours[pick(4)];
      next.Specular = static_cast<D3DCOLOR>(pick(2));  // not drawn: equal ends may differ here
      // About one end in 200 is not a number.
      if (pick(200) == 0) next.Y = std::numeric_limits<float>::quiet_NaN();
      call.insert(call.end(), {at, next});
      // About one segment in 50 is sent twice.
      if (pick(50) == 0) call.insert(call.end(), {at, next});
      // About one step in three flushes the collected segments as one call, so calls hold varying
      // numbers of segments.
      if (pick(3) == 0) {
        Device->DrawPrimitiveUP(D3DPT_LINELIST, static_cast<UINT>(call.size() / 2), call.data(), kLineVertexStride);
        call.clear();
      }
      // After a NaN end the chain carries on from the last finite point.
      if (!std::isnan(next.Y)) at = next;
    }
    // Sends whatever the last flush left behind.
    Device->DrawPrimitiveUP(D3DPT_LINELIST, static_cast<UINT>(call.size() / 2), call.data(), kLineVertexStride);
    Device->EndScene();
    return device->ReadBackBuffer();
  };
  const QImage plain = draw(false);
  const QImage gathered = draw(true);
  // More than 3000 lit pixels, so the equality below does not compare two nearly empty pictures.
  EXPECT_GT(LitPixels(gathered), 3000);
  EXPECT_TRUE(gathered == plain) << Difference(gathered, plain);
}

TEST_F(GlDeviceTest, ClearAndDrawingStayInsideTheViewport) {
  const D3DVIEWPORT8 leftHalf{0, 0, 251, 453, 0.0f, 1.0f};
  UseViewSpace(false);
  ASSERT_EQ(Device->SetViewport(&leftHalf), D3D_OK);
  // Only the left 251 columns turn red. Column 251 keeps the black of UseViewSpace's full clear.
  Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00FF0000, 1.0f, 0);
  const QImage picture = device->ReadBackBuffer();
  EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(picture.pixel(250, 452), qRgb(255, 0, 0));
  EXPECT_EQ(picture.pixel(251, 0), qRgb(0, 0, 0));
  const D3DVIEWPORT8 tooWide{0, 0, 504, 453, 0.0f, 1.0f};
  // 504 columns is one more than the 503-wide back buffer.
  EXPECT_EQ(Device->SetViewport(&tooWide), D3DERR_INVALIDCALL);
}

// Each frame is read back into the memory of the picture shown before it.
TEST_F(GlDeviceTest, PresentShowsTheBackBufferOverThePanelFrameAfterFrame) {
  panel.show();
  QImage earlier;
  for (const int verticalAngle : {180, 135, 160}) {
    SCOPED_TRACE(verticalAngle);
    window.SetSlider(FrameSlider::VerticalAngle, verticalAngle);
    const QImage picture = RenderScene();
    // Lets the panel's view repaint with the presented frame before it is grabbed.
    QApplication::processEvents();
    // The grab is converted to RGB32 so the comparison is of pixels, not formats. The check that
    // the picture differs from the previous one stops a stale picture from passing.
    EXPECT_TRUE(panel.grab().toImage().convertToFormat(QImage::Format_RGB32) == picture);
    EXPECT_FALSE(picture == earlier);
    earlier = picture;
  }
}

TEST_F(GlDeviceTest, TheBackBufferAndAFullViewportFollowThePanelsSize) {
  ResizeShownPanel({640, 480});
  // Until the next frame the old picture is stretched over the larger panel.
  EXPECT_EQ(panel.grab().size(), QSize(640, 480));
  // Red at (639, 479) shows that both the viewport and the buffer grew to the new panel size.
  Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00FF0000, 1.0f, 0);
  const QImage picture = device->ReadBackBuffer();
  ASSERT_EQ(picture.size(), QSize(640, 480));
  EXPECT_EQ(picture.pixel(639, 479), qRgb(255, 0, 0));
}

TEST_F(GlDeviceTest, APartialViewportStaysAsItIsWhereItFitsAndIsCutWhereItDoesNot) {
  // The viewport must stay at 251 × 453 when the buffer grows to 640 × 480. Row 453 just below it
  // stays black.
  const D3DVIEWPORT8 leftHalf{0, 0, 251, 453, 0.0f, 1.0f};
  ASSERT_EQ(Device->SetViewport(&leftHalf), D3D_OK);
  ResizeShownPanel({640, 480});
  Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00FF0000, 1.0f, 0);
  QImage picture = device->ReadBackBuffer();
  EXPECT_EQ(picture.pixel(250, 452), qRgb(255, 0, 0));
  EXPECT_EQ(picture.pixel(251, 0), qRgb(0, 0, 0));
  EXPECT_EQ(picture.pixel(0, 453), qRgb(0, 0, 0));

  // When the buffer shrinks to 200 × 100, the viewport is cut to fit, so the clear reaches the far
  // corner.
  ResizeShownPanel({200, 100});
  Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x000000FF, 1.0f, 0);
  picture = device->ReadBackBuffer();
  ASSERT_EQ(picture.size(), QSize(200, 100));
  EXPECT_EQ(picture.pixel(199, 99), qRgb(0, 0, 255));
}

// Taking the surface away from under the device makes its context unusable,
// as a lost context is.
TEST_F(GlDeviceTest, AContextThatCanNoLongerBeUsedIsMadeAgainAndTheNextFrameLooksTheSame) {
  window.SetSlider(FrameSlider::VerticalAngle, 180);
  const QImage before = RenderScene();
  QOpenGLContext* context = QOpenGLContext::currentContext();
  ASSERT_NE(context, nullptr);
  // The device's context draws to an offscreen surface. Destroying that surface makes the context
  // unusable.
  auto* surface = dynamic_cast<QOffscreenSurface*>(context->surface());
  ASSERT_NE(surface, nullptr);
  surface->destroy();
  // The call still succeeds and the picture is red, so the context was made again. The next frame
  // must then match the frame drawn before.
  EXPECT_EQ(Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00FF0000, 1.0f, 0), D3D_OK);
  EXPECT_EQ(device->ReadBackBuffer().pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_TRUE(RenderScene() == before);
}

TEST_F(GlDeviceTest, ReleaseTakesTheDevicesViewOffThePanelAndTwiceIsHarmless) {
  // Setup puts exactly one PictureView on the panel.
  ASSERT_EQ(panel.findChildren<PictureView*>().size(), 1);
  ReleaseDevice();
  ReleaseDevice();
  EXPECT_TRUE(panel.findChildren<PictureView*>().isEmpty());
  EXPECT_EQ(Direct3D, nullptr);
}

TEST_F(GlDeviceTest, ABackBufferBeyondTheDriversLimitIsRefusedAsAnInvalidCall) {
  ReleaseDevice();
  // 2^20 = 1048576 columns.
  devicePanel.width = 1u << 20;
  EXPECT_EQ(RunSetup(), "Cannot create D3D device:The method call is invalid. For example, a method's parameter may "
                     "have an invalid value.");
  // The Direct3D object survives a failed device creation, and no view is left behind on the
  // panel.
  EXPECT_NE(Direct3D, nullptr);
  EXPECT_EQ(Device, nullptr);
  EXPECT_TRUE(panel.findChildren<PictureView*>().isEmpty());
}

// A shader the driver cannot compile fails the link, and the driver's own
// words about it are kept for the report; the device's shaders build.
// Multisampling is the back buffer's alone: the frame sends the same calls,
// and the picture resolved from the samples lights more pixels along the
// lines' edges. More samples than the driver has fall back to its most.
TEST_F(GlDeviceTest, AMultisampledBackBufferSmoothsTheLinesAndFallsBackToTheDriversMost) {
  EXPECT_EQ(device->SampleCount(), 0);
  const QImage plain = RenderScene();
  GLint most = 0;
  device->ReadBackBuffer();  // leaves the device's context current
  // The driver's sample limit is read from the device's own context.
  QOpenGLContext::currentContext()->functions()->glGetIntegerv(GL_MAX_SAMPLES, &most);
  for (const D3DMULTISAMPLE_TYPE asked : {static_cast<D3DMULTISAMPLE_TYPE>(8), D3DMULTISAMPLE_16_SAMPLES}) {
    SCOPED_TRACE(static_cast<int>(asked));
    devicePanel.samples = asked;
    RecreateDevice(devicePanel);
    device = dynamic_cast<GlDevice*>(Device);
    ASSERT_NE(device, nullptr);
    // Without at least 2 samples the device falls back to none.
    if (most < 2) {
      EXPECT_EQ(device->SampleCount(), 0);
      continue;
    }
    // Asking for 16 with a limit of 4 must give exactly 4.
    EXPECT_GE(device->SampleCount(), std::min<int>(asked, most));
    EXPECT_LE(device->SampleCount(), most);
    const QImage smooth = RenderScene();
    ASSERT_EQ(smooth.size(), plain.size());
    EXPECT_NE(smooth, plain);
    // At least 10% more lit pixels: a plain picture with 20000 lit pixels needs over 22000.
    EXPECT_GT(LitPixels(smooth), LitPixels(plain) * 11 / 10);
  }
  devicePanel.samples = D3DMULTISAMPLE_NONE;
  RecreateDevice(devicePanel);
  device = dynamic_cast<GlDevice*>(Device);
  // With samples off again, the frame must match the first plain frame exactly.
  EXPECT_EQ(RenderScene(), plain);
}

TEST(GlLineProgramTest, AShaderThatDoesNotCompileFailsWithTheDriversLog) {
  // Its own context and offscreen surface, independent of any device.
  QOpenGLContext context;
  ASSERT_TRUE(context.create());
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  ASSERT_TRUE(context.makeCurrent(&surface));
  QOpenGLFunctions& gl = *context.functions();
  const GLuint program = gl.glCreateProgram();
  std::string log;
  // On failure the driver's log is printed as well.
  EXPECT_TRUE(GlDevice::BuildLineProgram(gl, program, kLineVertexShader, LineFragmentShader(false, true).c_str(), log))
      << log;
  const char* broken = "#version 120\nvoid main() { gl_FragColor = undeclaredColour; }\n";
  const GLuint other = gl.glCreateProgram();
  EXPECT_FALSE(GlDevice::BuildLineProgram(gl, other, kLineVertexShader, broken, log));
  EXPECT_NE(log.find("fragment shader: "), std::string::npos) << log;
  EXPECT_NE(log.find("undeclaredColour"), std::string::npos) << log;
  // The vertex shader compiled, so the log has no vertex-shader part.
  EXPECT_EQ(log.find("vertex shader: "), std::string::npos) << log;
  gl.glDeleteProgram(program);
  gl.glDeleteProgram(other);
  context.doneCurrent();
}

TEST(GlDirect3D8Test, RefusesWhatItCannotHonourWithTheNearestCode) {
  IDirect3D8* object = CreateOpenGLDirect3D8(D3D_SDK_VERSION);
  ASSERT_NE(object, nullptr);
  // Any other SDK version, such as one lower, gets no object.
  EXPECT_EQ(CreateOpenGLDirect3D8(D3D_SDK_VERSION - 1), nullptr);
  QWidget panel;
  panel.resize(64, 48);
  // Checks that a success code always comes with a device and a failure code never does, then
  // releases the device.
  const auto create = [&](D3DDEVTYPE type, HWND window, D3DPRESENT_PARAMETERS presentation) {
    IDirect3DDevice8* device = nullptr;
    const HRESULT result = object->CreateDevice(D3DADAPTER_DEFAULT, type, window, 0, &presentation, &device);
    EXPECT_EQ(result == D3D_OK, device != nullptr);
    if (result == D3D_OK) ReleaseReference(device);
    return result;
  };
  D3DPRESENT_PARAMETERS good{};
  good.BackBufferFormat = D3DFMT_X8R8G8B8;
  // Any non-zero value means windowed, as -1 does here.
  good.Windowed = -1;
  HWND window = static_cast<QWidget*>(&panel);
  D3DPRESENT_PARAMETERS fullScreen = good;
  fullScreen.Windowed = 0;
  D3DPRESENT_PARAMETERS otherFormat = good;
  otherFormat.BackBufferFormat = D3DFMT_D16;
  D3DPRESENT_PARAMETERS oneSample = good;
  // The multisampled variants use a discarding swap, so only the sample count is what gets
  // refused.
  oneSample.SwapEffect = D3DSWAPEFFECT_DISCARD;
  oneSample.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(1);
  D3DPRESENT_PARAMETERS seventeen = oneSample;
  seventeen.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(17);
  D3DPRESENT_PARAMETERS keptSwap = good;  // multisampling needs a discarding swap
  keptSwap.MultiSampleType = D3DMULTISAMPLE_2_SAMPLES;
  EXPECT_EQ(create(D3DDEVTYPE_HAL, window, good), D3D_OK);
  EXPECT_EQ(create(D3DDEVTYPE_REF, window, good), D3DERR_INVALIDDEVICE);
  EXPECT_EQ(create(D3DDEVTYPE_HAL, nullptr, good), D3DERR_INVALIDCALL);
  EXPECT_EQ(create(D3DDEVTYPE_HAL, window, fullScreen), D3DERR_NOTAVAILABLE);
  EXPECT_EQ(create(D3DDEVTYPE_HAL, window, otherFormat), D3DERR_INVALIDCALL);
  EXPECT_EQ(create(D3DDEVTYPE_HAL, window, oneSample), D3DERR_INVALIDCALL);
  EXPECT_EQ(create(D3DDEVTYPE_HAL, window, seventeen), D3DERR_INVALIDCALL);
  EXPECT_EQ(create(D3DDEVTYPE_HAL, window, keptSwap), D3DERR_INVALIDCALL);
  D3DDISPLAYMODE mode{};
  // 1 is an adapter index beyond the default one.
  EXPECT_EQ(object->GetAdapterDisplayMode(1, &mode), D3DERR_INVALIDCALL);
  EXPECT_EQ(object->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, nullptr), D3DERR_INVALIDCALL);
  ReleaseReference(object);
}

}  // namespace
