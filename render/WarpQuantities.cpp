#include "render/WarpQuantities.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/IntegerPower.h"

namespace {

struct ShapeAt {
  Extended f, slope;  // f(rs) and f′(rs)
};

// f′ = −n·p / (rs·(1 + p)²) with p = (rs/R)^n, written as −n/rs / (p + 2 + 1/p)
// so that neither end overflows: far away p = ∞ gives −0, at the centre
// −∞/∞ gives NaN.
ShapeAt ShapeAndSlope(Extended rs, const WarpParameters& warp) {
  const Extended p = IntegerPower(rs / warp.radius, static_cast<unsigned>(warp.exponent));
  return {1 / (1 + p), -warp.exponent / rs / (p + 2 + 1 / p)};
}

// 1 − u² with u the flow's speed: remotely vs·f, in the ship's frame vs·(1 − f).
Extended MetricG00(Extended f, const QuantityRule& rule) {
  const Extended u = rule.warp.speed * (rule.shipFrame ? 1 - f : f);
  return 1 - u * u;
}

// Each channel from the neutral grey towards 0 or 255 as t goes from 0 to 1.
unsigned Channel(Extended t, bool rises) {
  const Extended target = rises ? 255 : 0;
  return static_cast<unsigned>(std::lround(kQuantityNeutral + (target - kQuantityNeutral) * t));
}

}  // namespace

Extended QuantityValue(Extended s, Extended y, const QuantityRule& rule) {
  const Extended rs = std::hypot(s, y);
  const ShapeAt shape = ShapeAndSlope(rs, rule.warp);
  const Extended vs = rule.warp.speed;
  switch (rule.quantity) {
    case SurfaceQuantity::YorkTime: return vs * (s / rs) * shape.slope;  // θ = vs · (x − B)/rs · f′
    case SurfaceQuantity::EnergyDensity: {
      const Extended flow = vs * shape.slope, across = y / rs;
      return -(flow * flow) * (across * across) / (32 * kPiExtended);  // −vs²·f′²·y²/rs² / 32π
    }
    case SurfaceQuantity::Shape: return shape.f;
    case SurfaceQuantity::G00: return MetricG00(shape.f, rule);
    case SurfaceQuantity::Height: break;
  }
  return s * shape.slope;  // (x − B) · f′
}

ValueRange GridValueRange(const SurfaceGrid& grid, Extended bubbleX, const QuantityRule& rule) {
  constexpr Extended kNone = std::numeric_limits<Extended>::quiet_NaN();
  ValueRange range{kNone, kNone};
  for (std::int64_t i = 0; i <= grid.nx; ++i)
    for (std::int64_t j = 0; j <= grid.ny; ++j) {
      const Extended value = QuantityValue(grid.X(i) - bubbleX, grid.Y(j), rule);
      if (!std::isfinite(value)) continue;
      // A NaN bound compares false, so the first finite value takes both places.
      if (!(value >= range.lowest)) range.lowest = value;
      if (!(value <= range.highest)) range.highest = value;
    }
  return range;
}

Extended LargestMagnitude(const ValueRange& range) {
  const Extended largest = std::max(std::fabs(range.lowest), std::fabs(range.highest));
  return largest > 0 ? largest : 1;  // NaN (nothing finite) compares false too
}

Extended LargestMagnitude(const SurfaceGrid& grid, Extended bubbleX, const QuantityRule& rule) {
  return LargestMagnitude(GridValueRange(grid, bubbleX, rule));
}

D3DCOLOR QuantityColor(Extended value, Extended largest) {
  if (std::isnan(value)) return kSurfaceGreen;
  const Extended t = std::min<Extended>(std::fabs(value) / largest, 1);
  const bool positive = value > 0;
  const unsigned red = Channel(t, positive), green = Channel(t, false), blue = Channel(t, value < 0);
  return 0xFF000000u | red << 16 | green << 8 | blue;
}

LineVertex QuantityVertex(Extended x, Extended y, Extended bubbleX, const QuantityRule& rule, Extended largest) {
  const Extended value = QuantityValue(x - bubbleX, y, rule);
  const auto z = static_cast<float>(value / largest * kQuantityTallest);
  return {static_cast<float>(x), static_cast<float>(y), z, QuantityColor(value, largest), kSpecularWhite};
}
