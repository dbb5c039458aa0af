#include "render/WarpQuantities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "QuantityFormulas.h"

namespace {

constexpr SurfaceQuantity kDrawnQuantities[] = {SurfaceQuantity::YorkTime, SurfaceQuantity::EnergyDensity,
                                                SurfaceQuantity::Shape, SurfaceQuantity::G00};

struct Bubble {
  const char* speed;
  const char* radius;
  const char* exponent;
  bool shipFrame;
};

long double Expected(SurfaceQuantity quantity, long double s, long double y, const Bubble& bubble) {
  return FormulaValue(quantity, s, y,
                      {std::stold(bubble.speed), std::stold(bubble.radius), std::stold(bubble.exponent),
                       bubble.shipFrame});
}

unsigned Red(D3DCOLOR color) { return color >> 16 & 0xFF; }
unsigned Green(D3DCOLOR color) { return color >> 8 & 0xFF; }
unsigned Blue(D3DCOLOR color) { return color & 0xFF; }

// The surface's vertices of one whole frame: the first draws, before the beam's.
std::vector<LineVertex> SurfaceVertices(const FrameRun& run, std::size_t segments) {
  std::vector<LineVertex> vertices;
  const std::vector<const DeviceCall*> draws = run.Draws();
  for (std::size_t k = 0; k < segments && k < draws.size(); ++k)
    vertices.insert(vertices.end(), draws[k]->vertices.begin(), draws[k]->vertices.end());
  return vertices;
}

// Over a grid through the bubble's wall (and, in the ship's frame, its
// centre): every height is the formula's value times one scale, that which
// makes the largest magnitude on the grid 25.5 tall, and every colour has
// the value's sign.
TEST(WarpQuantitiesTest, EveryHeightIsTheValueTimesOneScaleAndEveryColourItsSign) {
  const Bubble bubbles[] = {
      {"1", "50", "102", false}, {"0.5", "50", "102", true}, {"2", "30", "8", false},
      {"3", "80", "2", true},    {"1", "50", "1", false},    {"10", "20", "40", true},
  };
  constexpr Extended kBubblePosition = 12;
  for (const Bubble& bubble : bubbles)
    for (const SurfaceQuantity quantity : kDrawnQuantities) {
      SCOPED_TRACE(testing::Message() << QuantityName(quantity) << " vs " << bubble.speed << " R " << bubble.radius
                                      << " n " << bubble.exponent << (bubble.shipFrame ? " ship" : " remote"));
      ControlSnapshot window;
      window.SetField(FrameField::VsValue, bubble.speed);
      window.SetField(FrameField::WarpRadiusValue, bubble.radius);
      window.SetField(FrameField::R2Value, bubble.exponent);
      window.SetField(FrameField::XStep, "40");  // x every 7.5 and y every 10: exact in a float
      window.SetField(FrameField::YStep, "30");
      window.SetChosen(FrameChoice::ShipFrame, bubble.shipFrame);
      window.quantity = quantity;
      const FrameRun run = RunFrame(window, kBubblePosition);
      ASSERT_EQ(run.error, "");
      const std::vector<LineVertex> vertices = SurfaceVertices(run, 41 * 30 + 31 * 40);
      ASSERT_EQ(vertices.size(), 2u * (41 * 30 + 31 * 40));
      const long double centre = bubble.shipFrame ? 0 : kBubblePosition;
      long double largest = 0;
      for (const LineVertex& v : vertices) {
        const long double value = Expected(quantity, v.X - centre, v.Y, bubble);
        if (std::isfinite(value)) largest = std::max(largest, std::fabs(value));
      }
      for (const LineVertex& v : vertices) {
        const long double value = Expected(quantity, v.X - centre, v.Y, bubble);
        if (std::isnan(value)) {
          EXPECT_TRUE(std::isnan(v.Z)) << v.X << ", " << v.Y;
          continue;
        }
        EXPECT_NEAR(v.Z, static_cast<double>(value / largest * 25.5L), 2e-5) << v.X << ", " << v.Y;
        // A channel's step is 1/176 of the largest: below that a value looks neutral.
        const long double relative = value / largest;
        const int redOverBlue = static_cast<int>(Red(v.Diffuse)) - static_cast<int>(Blue(v.Diffuse));
        if (std::fabs(relative) > 0.01L) {
          EXPECT_EQ(redOverBlue > 0, relative > 0) << v.X << ", " << v.Y;
        }
        if (relative == 0) {
          EXPECT_EQ(redOverBlue, 0) << v.X << ", " << v.Y;
        }
      }
    }
}

// The centre and the far field, where the formulas meet 0/0 and overflow.
TEST(WarpQuantitiesTest, NaNAtTheCentreWhereADirectionIsNeededAndExactValuesFarAway) {
  const struct {
    SurfaceQuantity quantity;
    bool shipFrame;
    Extended s, y;
    Extended value;  // NaN for a NaN
  } cases[] = {
      {SurfaceQuantity::YorkTime, false, 0, 0, NAN},
      {SurfaceQuantity::EnergyDensity, true, 0, 0, NAN},
      {SurfaceQuantity::Shape, false, 0, 0, 1},
      {SurfaceQuantity::G00, false, 0, 0, 1 - 4},  // 1 − vs² with vs = 2
      {SurfaceQuantity::G00, true, 0, 0, 1},
      {SurfaceQuantity::YorkTime, false, 1e60L, 30, 0},  // (rs/R)^n overflows
      {SurfaceQuantity::YorkTime, true, -1e300L, 5, 0},
      {SurfaceQuantity::EnergyDensity, false, 3e4000L, -1e4000L, 0},
      {SurfaceQuantity::EnergyDensity, false, 40, 0, 0},  // zero along the x axis
      {SurfaceQuantity::Shape, true, 0, 1e60L, 0},
      {SurfaceQuantity::G00, false, 1e60L, 0, 1},
      {SurfaceQuantity::G00, true, 1e60L, 0, 1 - 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << QuantityName(c.quantity) << " at " << static_cast<double>(c.s) << ", "
                                    << static_cast<double>(c.y) << (c.shipFrame ? " ship" : " remote"));
    const QuantityRule rule{c.quantity, c.shipFrame, {2, 50, 102}};
    const Extended value = QuantityValue(c.s, c.y, rule);
    if (std::isnan(c.value)) EXPECT_TRUE(std::isnan(value));
    else EXPECT_EQ(value, c.value);
  }
}

// Neutral at zero and at the level of rounding, pure red and blue at the
// largest magnitude and beyond, stronger as the magnitude grows.
TEST(WarpQuantitiesTest, ColoursRunFromBlueThroughGreyToRed) {
  EXPECT_EQ(QuantityColor(0, 3), 0xFFB0B0B0u);
  EXPECT_EQ(QuantityColor(-0.0L, 3), 0xFFB0B0B0u);
  EXPECT_EQ(QuantityColor(1e-12L, 3), 0xFFB0B0B0u);
  EXPECT_EQ(QuantityColor(3, 3), kSurfaceRed);
  EXPECT_EQ(QuantityColor(-3, 3), kSurfaceBlue);
  EXPECT_EQ(QuantityColor(std::numeric_limits<Extended>::infinity(), 3), kSurfaceRed);
  EXPECT_EQ(QuantityColor(NAN, 3), kSurfaceGreen);
  for (const Extended sign : {1.0L, -1.0L}) {
    const D3DCOLOR weak = QuantityColor(sign * 0.5L, 3), strong = QuantityColor(sign * 2, 3);
    const auto rising = [&](D3DCOLOR color) { return sign > 0 ? Red(color) : Blue(color); };
    EXPECT_GT(rising(strong), rising(weak));
    EXPECT_LT(Green(strong), Green(weak));
  }
}

}  // namespace
