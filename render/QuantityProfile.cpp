/*
 * Samples the surface's quantity along two lines through the bubble and writes the samples as CSV.
 * ReadQuantityProfile reads the warp fields and checks the grid against the frame's bound before
 * it touches `points`, so a FieldError leaves the caller's vector as it was. It then builds the
 * same QuantityRule a frame would and fills the vector. ProfileCsv formats each number through
 * AppendNumber.
 */
#include "render/QuantityProfile.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "render/FrameBound.h"
#include "render/WarpFields.h"
#include "render/WarpQuantities.h"
#include "render/WarpSurface.h"

namespace {

// to_chars with 17 significant digits in general format ignores the locale. Its longest output,
// about "-1.2345678901234567e-308", fits in 32 bytes. Infinities come out as "inf" or "-inf".
void AppendNumber(std::string& line, Extended value) {
  if (std::isnan(value)) {
    // NaN is handled before to_chars, which would otherwise print "-nan" for a NaN whose sign bit
    // is set.
    line += "nan";  // whatever its sign bit
    return;
  }
  char text[32];
  const std::to_chars_result result =
      std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, 17);
  line.append(text, result.ptr);
}

}  // namespace

void ReadQuantityProfile(const FrameWindow& window, Extended bubblePosition, std::vector<ProfilePoint>& points) {
  const WarpParameters warp = ReadWarpParameters(window);
  BoundedGridSegments(window);  // the rows below stay within the segments of a frame
  const SurfaceGrid grid = ReadSurfaceGrid(window);
  const QuantityRule rule{window.Quantity(), window.Chosen(FrameChoice::ShipFrame), warp};
  const Extended centre = SurfaceBubbleX(rule.shipFrame, bubblePosition);
  // Cleared only after every read has succeeded.
  points.clear();
  // Only a grid with at least one interval along x gives x-axis points: nx = 4 gives five points,
  // i = 0 to 4, all at y = 0 and offset x − centre.
  if (grid.nx >= 1 && grid.ny >= 0)
    for (std::int64_t i = 0; i <= grid.nx; ++i) {
      const Extended x = grid.X(i);
      points.push_back({'x', x, 0, QuantityValue(x - centre, 0, rule)});
    }
  // The line through the centre keeps the offset along the motion at 0, so each point's value
  // depends on y alone.
  if (grid.ny >= 1 && grid.nx >= 0)
    for (std::int64_t j = 0; j <= grid.ny; ++j) {
      const Extended y = grid.Y(j);
      points.push_back({'y', centre, y, QuantityValue(0, y, rule)});
    }
}

std::string ProfileCsv(const std::vector<ProfilePoint>& points) {
  std::string csv = "axis,x,y,value\n";
  for (const ProfilePoint& point : points) {
    csv += point.axis;
    for (const Extended number : {point.x, point.y, point.value}) {
      csv += ',';
      AppendNumber(csv, number);
    }
    csv += '\n';
  }
  return csv;
}
