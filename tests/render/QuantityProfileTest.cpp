#include "render/QuantityProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "QuantityFormulas.h"

namespace {

struct CsvRow {
  std::string axis;
  double x, y, value;
};

// The CSV as a reader would take it: the header, then four fields a line.
std::vector<CsvRow> ReadCsv(const std::string& csv, std::string& header) {
  std::istringstream lines(csv);
  std::getline(lines, header);
  std::vector<CsvRow> rows;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string axis, x, y, value;
    std::getline(fields, axis, ',');
    std::getline(fields, x, ',');
    std::getline(fields, y, ',');
    std::getline(fields, value);
    rows.push_back({axis, std::strtod(x.c_str(), nullptr), std::strtod(y.c_str(), nullptr),
                    std::strtod(value.c_str(), nullptr)});
  }
  return rows;
}

struct ProfileCase {
  SurfaceQuantity quantity;
  FormulaBubble bubble;
  const char* speed;
  const char* radius;
  const char* exponent;
};

// Every row against the formula: the x axis at the grid's x positions with
// y = 0, then the line through the centre (x = B, or 0 in the ship's frame)
// at the grid's y positions; each number printed so that it reads back to
// the very double the program computed.
TEST(QuantityProfileTest, TheCsvFollowsTheFormulaAlongBothLines) {
  const ProfileCase cases[] = {
      {SurfaceQuantity::YorkTime, {1, 50, 102, false}, "1", "50", "102"},
      {SurfaceQuantity::YorkTime, {2, 30, 8, true}, "2", "30", "8"},
      {SurfaceQuantity::EnergyDensity, {0.5L, 50, 102, false}, "0.5", "50", "102"},
      {SurfaceQuantity::EnergyDensity, {3, 80, 2, true}, "3", "80", "2"},
      {SurfaceQuantity::Shape, {1, 20, 40, false}, "1", "20", "40"},
      {SurfaceQuantity::G00, {2, 50, 102, false}, "2", "50", "102"},
      {SurfaceQuantity::G00, {2, 50, 102, true}, "2", "50", "102"},
      {SurfaceQuantity::Height, {1, 50, 1, false}, "1", "50", "1"},
  };
  constexpr Extended kBubble = 13.5L;
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(testing::Message() << QuantityName(c.quantity) << " vs " << c.speed << " R " << c.radius << " n "
                                    << c.exponent << (c.bubble.shipFrame ? " ship" : " remote"));
    ControlSnapshot window;
    window.quantity = c.quantity;
    window.SetField(FrameField::VsValue, c.speed);
    window.SetField(FrameField::WarpRadiusValue, c.radius);
    window.SetField(FrameField::R2Value, c.exponent);
    window.SetChosen(FrameChoice::ShipFrame, c.bubble.shipFrame);
    window.SetField(FrameField::RangeXMinus, "-120");
    window.SetField(FrameField::RangeXPlus, "120");  // x every 2.4
    window.SetField(FrameField::XStep, "100");
    window.SetField(FrameField::RangeYMinus, "-90");
    window.SetField(FrameField::RangeYPlus, "60");  // y every 2.5
    window.SetField(FrameField::YStep, "60");
    std::vector<ProfilePoint> points;
    ReadQuantityProfile(window, kBubble, points);
    std::string header;
    const std::vector<CsvRow> rows = ReadCsv(ProfileCsv(points), header);
    EXPECT_EQ(header, "axis,x,y,value");
    ASSERT_EQ(rows.size(), 101u + 61u);
    const double centre = c.bubble.shipFrame ? 0 : static_cast<double>(kBubble);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const CsvRow& row = rows[k];
      const bool alongX = k <= 100;
      SCOPED_TRACE(testing::Message() << "row " << k);
      EXPECT_EQ(row.axis, alongX ? "x" : "y");
      EXPECT_EQ(row.x, alongX ? static_cast<double>(-120 + 2.4L * static_cast<long double>(k)) : centre);
      EXPECT_EQ(row.y, alongX ? 0.0 : static_cast<double>(-90 + 2.5L * static_cast<long double>(k - 101)));
      const auto computed = static_cast<double>(points[k].value);
      EXPECT_TRUE(row.value == computed || (std::isnan(row.value) && std::isnan(computed)));  // full double precision
      const long double expected = FormulaValue(c.quantity, row.x - centre, row.y, c.bubble);
      const bool needsADirection = c.quantity == SurfaceQuantity::YorkTime ||
                                   c.quantity == SurfaceQuantity::EnergyDensity ||
                                   c.quantity == SurfaceQuantity::Height;
      if (row.x == centre && row.y == 0 && needsADirection) {
        EXPECT_TRUE(std::isnan(row.value));  // as the surface has no height at the very centre
      } else {
        EXPECT_NEAR(row.value, static_cast<double>(expected), 1e-12 * std::fabs(static_cast<double>(expected)) + 1e-300);
      }
    }
  }
}

// York time needs a direction from the centre: the line through it meets it
// at y = 0, which has no value; far away the values are exact zeros, of the
// sign opposite to x − B as the slope's.
TEST(QuantityProfileTest, TheCentreHasNoValueAndTheFarFieldExactZeros) {
  ControlSnapshot window;
  window.quantity = SurfaceQuantity::YorkTime;
  window.SetField(FrameField::RangeXMinus, "-1000000000");
  window.SetField(FrameField::RangeXPlus, "1000000000");
  window.SetField(FrameField::XStep, "4");
  window.SetField(FrameField::RangeYMinus, "-100");
  window.SetField(FrameField::RangeYPlus, "100");
  window.SetField(FrameField::YStep, "2");
  std::vector<ProfilePoint> points;
  ReadQuantityProfile(window, 0, points);
  EXPECT_EQ(ProfileCsv(points),
            "axis,x,y,value\n"
            "x,-1000000000,0,0\n"
            "x,-500000000,0,0\n"
            "x,0,0,nan\n"
            "x,500000000,0,-0\n"
            "x,1000000000,0,-0\n"
            "y,0,-100,-0\n"
            "y,0,0,nan\n"
            "y,0,100,-0\n");
}

// Rows only along lines the surface draws, and never more than a frame draws.
TEST(QuantityProfileTest, GridsWithoutLinesGiveNoRowsAndTooLargeOnesFail) {
  const struct {
    const char* xStep;
    const char* yStep;
    std::size_t xRows, yRows;
  } cases[] = {
      {"3", "2", 4, 3},
      {"0", "2", 0, 3},
      {"3", "-1", 0, 0},
      {"2000000000", "-1", 0, 0},  // a frame draws nothing here, and the profile holds nothing either
      {"-1", "2000000000", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.xStep << " x " << c.yStep);
    ControlSnapshot window = WithField(FrameField::XStep, c.xStep);
    window.SetField(FrameField::YStep, c.yStep);
    std::vector<ProfilePoint> points{{'x', 1, 2, 3}};  // replaced, not added to
    ReadQuantityProfile(window, 0, points);
    std::size_t xRows = 0, yRows = 0;
    for (const ProfilePoint& point : points) (point.axis == 'x' ? xRows : yRows) += 1;
    EXPECT_EQ(xRows, c.xRows);
    EXPECT_EQ(yRows, c.yRows);
  }
  for (const auto& [field, text] : {std::pair{FrameField::XStep, "50000"}, std::pair{FrameField::VsValue, "-1"},
                                    std::pair{FrameField::RangeYPlus, "up"}}) {
    SCOPED_TRACE(text);
    std::vector<ProfilePoint> points;
    try {
      ReadQuantityProfile(WithField(field, text), 0, points);
      ADD_FAILURE() << "taken";
    } catch (const FieldError& error) {
      EXPECT_EQ(error.Field(), field);
    }
  }
}

}  // namespace
