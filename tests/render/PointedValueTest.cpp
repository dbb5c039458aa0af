/*
 * Checks that the view matrix a frame leaves on the device is the one FrameViewMatrix computes. It
 * also checks that ValueUnderPointer, at the projected place of a drawn vertex, gives back that
 * grid point and the formula's value there. Other cases check that it gives nothing outside the
 * panel, off the surface, or when a field would fail a frame. The last test checks how
 * PointedValueText formats the readout.
 */
#include "render/PointedValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "FrameFixture.h"
#include "QuantityFormulas.h"
#include "d3d/D3DMatrix.h"
#include "d3d/NullDevice.h"

namespace {

constexpr D3DDISPLAYMODE kDisplay{1024, 768, 60, D3DFMT_X8R8G8B8};

// memcmp compares bytes, so a +0 against −0 difference in any element counts as a mismatch, which
// a float == would miss.
bool SameMatrix(const D3DMATRIX& a, const D3DMATRIX& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What the device holds after a frame, bit for bit, for several views and aims.
TEST(PointedValueTest, TheViewMatrixIsTheOneTheFrameLeavesOnTheDevice) {
  const struct {
    int vertical, horizontal, zoom;
    const char* aimX;
    const char* aimZ;
  } cases[] = {{120, 240, 36, "0", "0"}, {-35, 10, 80, "40", "-12"}, {180, 360, 1, "-7", "3"}};
  for (const auto& c : cases) {
    ControlSnapshot window;
    window.SetSlider(FrameSlider::VerticalAngle, c.vertical);
    window.SetSlider(FrameSlider::HorizontalAngle, c.horizontal);
    window.SetSlider(FrameSlider::Zoom, c.zoom);
    window.SetField(FrameField::XCamera, c.aimX);
    window.SetField(FrameField::ZCamera, c.aimZ);
    NullDevice device;
    SteppingClock clock(1);
    // The frame sets the view transform on the NullDevice, and GetTransform reads that same matrix
    // back.
    RenderFrame(device, kDisplay, 0, window, clock);
    D3DMATRIX view{};
    device.GetTransform(D3DTS_VIEW, &view);
    EXPECT_TRUE(SameMatrix(view, FrameViewMatrix(window))) << c.vertical << ", " << c.horizontal;
  }
}

// The grid point at (x, y) as the frame drew it: its vertex among the surface's.
LineVertex DrawnVertex(const FrameRun& run, float x, float y) {
  // The match uses exact float equality, which works here because each test point lies on the grid
  // itself.
  for (const DeviceCall* draw : run.Draws())
    for (const LineVertex& vertex : draw->vertices)
      if (vertex.X == x && vertex.Y == y) return vertex;
  // ADD_FAILURE records the miss but lets the caller go on with a zeroed vertex.
  ADD_FAILURE() << "no vertex at " << x << ", " << y;
  return {};
}

// A pointer a little off the place where the frame drew a grid point gets
// that point's x and y, and the formula's value there.
TEST(PointedValueTest, APointerOverAKnownGridPointGivesItsXYAndValue) {
  const struct {
    SurfaceQuantity quantity;
    bool shipFrame;
    float x, y;
    int vertical, horizontal;
  } cases[] = {
      {SurfaceQuantity::Height, false, 44, -20, 120, 240},
      {SurfaceQuantity::YorkTime, false, 28, 16, 120, 240},
      {SurfaceQuantity::EnergyDensity, false, 36, 36, 100, 200},
      {SurfaceQuantity::G00, true, -4, -52, 140, 300},
      {SurfaceQuantity::Shape, true, 52, 4, 120, 240},
  };
  // In the remote frame the bubble sits at x = 12, so the formula is evaluated at s = x − 12.
  constexpr Extended kBubble = 12;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << QuantityName(c.quantity) << " at " << c.x << ", " << c.y);
    ControlSnapshot window;
    window.quantity = c.quantity;
    window.SetChosen(FrameChoice::ShipFrame, c.shipFrame);
    window.SetSlider(FrameSlider::VerticalAngle, c.vertical);
    window.SetSlider(FrameSlider::HorizontalAngle, c.horizontal);
    for (const FrameField field : {FrameField::RangeXMinus, FrameField::RangeYMinus}) window.SetField(field, "-100");
    for (const FrameField field : {FrameField::RangeXPlus, FrameField::RangeYPlus}) window.SetField(field, "100");
    // The range is 200 units split into 50 steps, giving a point every 4 units. Every case's x and
    // y is a multiple of 4, so each one is a drawn vertex.
    window.SetField(FrameField::XStep, "50");  // a point every 4 units, some pixels apart
    window.SetField(FrameField::YStep, "50");
    // Only Vs is changed. The formula call below uses radius 50 and n 102 for the fields left as
    // the window has them.
    window.SetField(FrameField::VsValue, "2");
    const FrameRun run = RunFrame(window, kBubble, kDisplay);
    ASSERT_EQ(run.error, "");
    const LineVertex vertex = DrawnVertex(run, c.x, c.y);
    // This is the same view-times-projection product the frame draws with, so ProjectedPoint gives
    // the vertex's pixel in the panel.
    const D3DMATRIX transform =
        MatrixMultiply(FrameViewMatrix(window), ProjectionMatrix(window.PanelWidth(), window.PanelHeight(), kDisplay));
    const std::optional<PicturePoint> place =
        ProjectedPoint(transform, vertex.X, vertex.Y, vertex.Z, window.PanelWidth(), window.PanelHeight());
    ASSERT_TRUE(place);
    // The pointer is moved 0.4 px right and 0.3 px up from the vertex, and must still resolve to
    // that same grid point.
    const std::optional<PointedValue> pointed = ValueUnderPointer(window, kDisplay, kBubble, place->x + 0.4, place->y - 0.3);
    ASSERT_TRUE(pointed);
    EXPECT_EQ(pointed->x, c.x);
    EXPECT_EQ(pointed->y, c.y);
    // In the ship's frame the bubble is drawn at 0, so s = x; in the remote frame s = x − 12.
    const long double centre = c.shipFrame ? 0 : kBubble;
    const long double expected = FormulaValue(c.quantity, c.x - centre, c.y, {2, 50, 102, c.shipFrame});
    // The tolerance is relative: 1e-12 of the expected magnitude.
    EXPECT_NEAR(static_cast<double>(pointed->value), static_cast<double>(expected),
                1e-12 * std::fabs(static_cast<double>(expected)));
  }
}

// Outside the view, off the surface, or with a field no frame takes: nothing.
TEST(PointedValueTest, NothingOutsideTheViewOffTheSurfaceOrWithAFailingField) {
  ControlSnapshot far;  // zoomed out: the surface is a small patch in the middle of the view
  far.SetSlider(FrameSlider::Zoom, 4);
  const double middleX = far.PanelWidth() / 2.0, middleY = far.PanelHeight() / 2.0;
  // The panel's middle falls on the patch, while the corner pixel (3, 3) does not.
  EXPECT_TRUE(ValueUnderPointer(far, kDisplay, 0, middleX, middleY));
  EXPECT_FALSE(ValueUnderPointer(far, kDisplay, 0, 3, 3));
  // −1 and PanelHeight lie just outside the panel's pixel range.
  EXPECT_FALSE(ValueUnderPointer(far, kDisplay, 0, -1, middleY));
  EXPECT_FALSE(ValueUnderPointer(far, kDisplay, 0, middleX, far.PanelHeight()));
  // A non-number step, a fractional camera aim and a zero Vs each make ValueUnderPointer give
  // nothing rather than a value.
  EXPECT_FALSE(ValueUnderPointer(WithField(FrameField::XStep, "lots", far), kDisplay, 0, middleX, middleY));
  EXPECT_FALSE(ValueUnderPointer(WithField(FrameField::XCamera, "1.5", far), kDisplay, 0, middleX, middleY));
  EXPECT_FALSE(ValueUnderPointer(WithField(FrameField::VsValue, "0", far), kDisplay, 0, middleX, middleY));
}

TEST(PointedValueTest, TheReadoutNamesTheQuantity) {
  // The readout uses U+2212 for minus and three spaces between parts. The value is shown to six
  // significant digits, so −0.00231234567 becomes −0.00231235; with "," the separator gives 0,5.
  EXPECT_EQ(PointedValueText({12.5L, -3, -0.00231234567L}, SurfaceQuantity::YorkTime, "."),
            "x = 12.5   y = \u22123   York Time = \u22120.00231235");
  EXPECT_EQ(PointedValueText({0, 4, 0.5L}, SurfaceQuantity::G00, ","), "x = 0   y = 4   g00 = 0,5");
}

}  // namespace
