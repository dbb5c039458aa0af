/*
 * Checks the legend for a surface quantity. ReadQuantityLegend takes the window's bubble fields
 * and the bubble's position and works out the wall width and σ, the range of finite values on the
 * grid, the largest magnitude and the height scale; LegendTexts turns these into display strings.
 * The tests compare the range against QuantityFormulas' plain formula, and compare the stated
 * scale against the heights RunFrame actually draws. They also cover the Height quantity, a grid
 * with no finite value, fields that make the legend throw FieldError, and ShownNumber's
 * formatting.
 */
#include "render/QuantityLegend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "FrameFixture.h"
#include "QuantityFormulas.h"

namespace {

// Speed, radius and exponent are passed as typed text; every other field keeps the
// ControlSnapshot's own value.
ControlSnapshot Bubble(SurfaceQuantity quantity, const char* speed, const char* radius, const char* exponent,
                       bool shipFrame) {
  ControlSnapshot window;
  window.quantity = quantity;
  window.SetField(FrameField::VsValue, speed);
  window.SetField(FrameField::WarpRadiusValue, radius);
  window.SetField(FrameField::R2Value, exponent);
  window.SetChosen(FrameChoice::ShipFrame, shipFrame);
  return window;
}

// The values on the default grid (−150 to 150 in 100 steps each way), worked
// out with the straightforward formula.
struct FormulaRange {
  // Both ends start at the opposite infinity, so the first finite value sets both. If no finite
  // value is found, lowest stays above highest.
  long double lowest = INFINITY, highest = -INFINITY;
};
// Only x is shifted by the centre. Indices 0 to 100 give −150 + 3i, which is 101 positions from
// −150 to 150.
FormulaRange RangeOnTheDefaultGrid(SurfaceQuantity quantity, long double centre, const FormulaBubble& bubble) {
  FormulaRange range;
  for (int i = 0; i <= 100; ++i)
    for (int j = 0; j <= 100; ++j) {
      const long double value = FormulaValue(quantity, -150 + 3 * i - centre, -150 + 3 * j, bubble);
      // With the centre at 24, the grid has x = 24 (i = 58) and y = 0. There rs = 0, and York
      // time's s/rs becomes 0/0, a NaN, which is skipped here.
      if (!std::isfinite(value)) continue;
      range.lowest = std::min(range.lowest, value);
      range.highest = std::max(range.highest, value);
    }
  return range;
}

// York time of a bubble at x = 24 with Vs 2, R 50 and n 100: the wall is
// Δ = 4R/n = 2 thick (σ = 1), the colour bar runs to the largest magnitude
// on the grid, and that magnitude is drawn 25.5 tall.
TEST(QuantityLegendTest, TheNumbersOfAKnownStateAndTheirTexts) {
  const QuantityLegend legend = ReadQuantityLegend(Bubble(SurfaceQuantity::YorkTime, "2", "50", "100", false), 24);
  EXPECT_EQ(legend.quantity, SurfaceQuantity::YorkTime);
  EXPECT_EQ(legend.warp.speed, 2);
  EXPECT_EQ(legend.warp.radius, 50);
  EXPECT_EQ(legend.warp.exponent, 100);
  // Δ = 4R/n = 4·50/100 = 2, and σ = n/(2R) = 100/100 = 1.
  EXPECT_EQ(legend.wallThickness, 2);
  EXPECT_EQ(legend.wallSigma, 1);
  EXPECT_EQ(legend.bubblePosition, 24);

  const FormulaRange expected = RangeOnTheDefaultGrid(SurfaceQuantity::YorkTime, 24, {2, 50, 100, false});
  EXPECT_NEAR(static_cast<double>(legend.range.lowest), static_cast<double>(expected.lowest),
              std::fabs(static_cast<double>(expected.lowest)) * 1e-12);
  EXPECT_NEAR(static_cast<double>(legend.range.highest), static_cast<double>(expected.highest),
              std::fabs(static_cast<double>(expected.highest)) * 1e-12);
  EXPECT_LT(legend.range.lowest, 0);  // contracting ahead of the bubble
  EXPECT_GT(legend.range.highest, 0);  // expanding behind it
  // largest is the bigger of the two ends' magnitudes, so the colour bar is symmetric about 0.
  EXPECT_EQ(legend.largest, std::max(-legend.range.lowest, legend.range.highest));
  // The scale is chosen so that the largest magnitude is drawn exactly 25.5 tall.
  EXPECT_EQ(legend.heightScale * legend.largest, 25.5L);

  const LegendText text = LegendTexts(legend);
  EXPECT_EQ(text.title, "York Time");
  EXPECT_EQ(text.formula, "\u03B8 = Vs\u00B7(x \u2212 B)/rs\u00B7f\u2032(rs)");
  EXPECT_EQ(text.barLow, ShownNumber(-legend.largest, 4, "."));
  EXPECT_EQ(text.barMiddle, "0");
  EXPECT_EQ(text.barHigh, ShownNumber(legend.largest, 4, "."));
  // The stated factor is 25.5/largest, shown to 4 significant digits.
  EXPECT_EQ(text.scale, "height = value \u00D7 " + ShownNumber(25.5L / legend.largest, 4, "."));
  EXPECT_EQ(text.bubble, "Vs = 2   R = 50   n = 100");
  EXPECT_EQ(text.wall, "wall \u0394 = 4R/n = 2   \u03C3 \u2248 n/(2R) = 1");
  EXPECT_EQ(text.frame, "remote frame, bubble at x = 24");
}

// The scale the legend states is the one the frame draws with: the largest
// magnitude stands exactly 25.5 tall, and every height is value × scale.
TEST(QuantityLegendTest, TheStatedScaleIsTheOneTheFrameDrawsWith) {
  for (const SurfaceQuantity quantity : {SurfaceQuantity::EnergyDensity, SurfaceQuantity::G00})
    for (const bool shipFrame : {false, true}) {
      SCOPED_TRACE(testing::Message() << QuantityName(quantity) << (shipFrame ? " ship" : " remote"));
      ControlSnapshot window = Bubble(quantity, "0.5", "30", "8", shipFrame);
      window.SetField(FrameField::XStep, "40");
      window.SetField(FrameField::YStep, "40");
      const QuantityLegend legend = ReadQuantityLegend(window, 12);
      // The legend and the frame are built from the same window and the same bubble position, 12.
      const FrameRun run = RunFrame(window, 12);
      ASSERT_EQ(run.error, "");
      const std::vector<const DeviceCall*> draws = run.Draws();
      float tallest = 0;
      const long double centre = shipFrame ? 0 : 12;
      // With 40 steps there are 41 lines in each direction, each of 40 pieces, over two
      // directions: 2·41·40 = 3280 draws.
      for (std::size_t k = 0; k < 2u * 41 * 40; ++k)
        for (const LineVertex& v : draws[k]->vertices) {
          tallest = std::max(tallest, std::fabs(v.Z));
          const long double value = FormulaValue(quantity, v.X - centre, v.Y, {0.5L, 30, 8, shipFrame});
          if (std::isnan(value)) continue;  // the centre, where no vertex stands
          // Z is a float, so the check allows 2e-5 rather than a relative error.
          EXPECT_NEAR(v.Z, static_cast<double>(value * legend.heightScale), 2e-5) << v.X << ", " << v.Y;
        }
      // The tallest drawn magnitude must hit 25.5 exactly, which confirms the scale the legend
      // states.
      EXPECT_EQ(tallest, 25.5f);
    }
}

TEST(QuantityLegendTest, TheHeightTheShipsFrameAndAGridWithoutValues) {
  const QuantityLegend height = ReadQuantityLegend(Bubble(SurfaceQuantity::Height, "1", "50", "102", true), -7.25L);
  // Height is drawn as computed, so its scale is 1.
  EXPECT_EQ(height.heightScale, 1);
  // Δ = 4·50/102 = 200/102 ≈ 1.961, and σ = 102/(2·50) = 1.02.
  EXPECT_NEAR(static_cast<double>(height.wallThickness), 200.0 / 102, 1e-15);
  EXPECT_NEAR(static_cast<double>(height.wallSigma), 1.02, 1e-15);
  const LegendText heightText = LegendTexts(height);
  EXPECT_EQ(heightText.title, "Height");
  EXPECT_EQ(heightText.formula, "height = (x \u2212 B)\u00B7f\u2032(rs)");
  EXPECT_EQ(heightText.barLow, "below 0");
  EXPECT_EQ(heightText.barMiddle, "0 or none");
  EXPECT_EQ(heightText.barHigh, "above 0");
  EXPECT_EQ(heightText.scale, "height = value (drawn as computed)");
  EXPECT_EQ(heightText.wall, "wall \u0394 = 4R/n = 1.961   \u03C3 \u2248 n/(2R) = 1.02");
  // In the ship's frame the text gives the bubble's position and also says it is drawn at 0.
  EXPECT_EQ(heightText.frame, "ship frame, bubble at x = \u22127.25, drawn at 0");

  ControlSnapshot g00 = Bubble(SurfaceQuantity::G00, "3", "50", "102", true);
  // With "," as the separator, the field "2,5" below is read as 2.5 and shown back as 2,5.
  g00.decimalSeparator = ",";
  EXPECT_EQ(LegendTexts(ReadQuantityLegend(g00, 0)).formula, "g00 = 1 \u2212 Vs\u00B2\u00B7(1 \u2212 f)\u00B2");
  EXPECT_EQ(LegendTexts(ReadQuantityLegend(g00, 0)).bubble, "Vs = 3   R = 50   n = 102");
  g00.SetField(FrameField::WarpRadiusValue, "2,5");
  EXPECT_EQ(LegendTexts(ReadQuantityLegend(g00, 0)).bubble, "Vs = 3   R = 2,5   n = 102");

  // A grid of one point on the bubble's centre holds no finite York time.
  ControlSnapshot centre = Bubble(SurfaceQuantity::YorkTime, "1", "50", "102", false);
  // All range ends are 0 and both steps are 1, so every grid point lies on the bubble's centre at
  // 0. There York time is 0/0.
  for (const FrameField field : {FrameField::RangeXMinus, FrameField::RangeXPlus, FrameField::RangeYMinus,
                                 FrameField::RangeYPlus})
    centre.SetField(field, "0");
  centre.SetField(FrameField::XStep, "1");
  centre.SetField(FrameField::YStep, "1");
  const QuantityLegend none = ReadQuantityLegend(centre, 0);
  // With no finite value, the range ends are NaN and largest becomes 1.
  EXPECT_TRUE(std::isnan(none.range.lowest));
  EXPECT_EQ(none.largest, 1);
  EXPECT_EQ(LegendTexts(none).range, "no finite value on the grid");
}

// Each case gives one field a value a frame would refuse; the FieldError must name that same
// field.
TEST(QuantityLegendTest, AFieldAFrameWouldFailOnFailsTheLegend) {
  const struct {
    FrameField field;
    const char* text;
  } cases[] = {
      {FrameField::VsValue, "0"},
      {FrameField::R2Value, "0"},
      {FrameField::XStep, "many"},
      {FrameField::XStep, "50000"},  // past the frame's bound with the default Y Step
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ReadQuantityLegend(WithField(c.field, c.text), 0);
      ADD_FAILURE() << "taken";
    } catch (const FieldError& error) {
      EXPECT_EQ(error.Field(), c.field);
    }
  }
}

// ShownNumber rounds to the given number of significant digits: 1234567 becomes 1.235e6 and
// 0.0231234 becomes 0.02312. It writes U+2212 for minus, also in the exponent and for −0, writes
// "undefined" for NaN and ∞ for infinity, and uses the separator it is given.
TEST(QuantityLegendTest, NumbersAreShortWithATrueMinusAndTheWindowsSeparator) {
  const struct {
    Extended value;
    int digits;
    const char* separator;
    const char* shown;
  } cases[] = {
      {0.0231234L, 4, ".", "0.02312"},
      {-2.5e-5L, 4, ".", "\u22122.5e\u22125"},
      {1234567, 4, ".", "1.235e6"},
      {1e-100L, 4, ".", "1e\u2212100"},
      {1.5L, 4, ",", "1,5"},
      {24, 6, ".", "24"},
      {-0.0L, 4, ".", "\u22120"},
      {NAN, 4, ".", "undefined"},
      {INFINITY, 4, ".", "\u221E"},
      {-INFINITY, 4, ".", "\u2212\u221E"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownNumber(c.value, c.digits, c.separator), c.shown);
}

}  // namespace
