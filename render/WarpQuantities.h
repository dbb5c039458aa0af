#pragma once
// The bubble's physical quantities over the surface's grid, in extended
// precision, and how they become heights and colours.
//
// The scale: a frame first finds the largest finite magnitude its grid
// points hold, then draws every value as value / largest × 25.5, so that the
// largest stands as tall as the bubble's own height surface; one scale per
// frame. The colour runs from blue (negative) through a light grey (zero) to
// red (positive), its intensity following |value| / largest, so that values
// at the level of rounding look neutral.

#include "render/SurfaceQuantity.h"
#include "render/WarpSurface.h"

constexpr Extended kQuantityTallest = 25.5L;  // the bubble's own height surface stands about this tall
constexpr unsigned kQuantityNeutral = 0xB0;   // each channel of the colour at zero

// What a frame's quantity surface is computed with.
struct QuantityRule {
  SurfaceQuantity quantity;
  bool shipFrame;  // only g00 differs in the ship's frame: the flow it feels is vs·(1 − f)
  WarpParameters warp;
};

// The quantity at offset s = x − B along the motion and y across it. NaN
// where it needs a direction from the centre (York time and energy density
// at rs = 0); exactly zero where the shape's slope underflows.
Extended QuantityValue(Extended s, Extended y, const QuantityRule& rule);

// The lowest and highest finite values over the grid's points; both NaN
// when none is finite.
struct ValueRange {
  Extended lowest, highest;
};
ValueRange GridValueRange(const SurfaceGrid& grid, Extended bubbleX, const QuantityRule& rule);

// The largest finite magnitude over the grid's points, or 1 when every
// value is zero or not finite: the divisor that makes the largest 25.5 tall.
Extended LargestMagnitude(const SurfaceGrid& grid, Extended bubbleX, const QuantityRule& rule);
Extended LargestMagnitude(const ValueRange& range);

D3DCOLOR QuantityColor(Extended value, Extended largest);  // green for NaN, as the height's colours have it

// The vertex at grid coordinates (x, y) with its height value / largest × 25.5.
LineVertex QuantityVertex(Extended x, Extended y, Extended bubbleX, const QuantityRule& rule, Extended largest);
