#pragma once
// What the legend over the view says, as plain numbers and texts: the
// quantity with its formula, the values its colours and heights stand for,
// the bubble's speed, radius and exponent with its wall's thickness, the
// frame and the bubble's position. Worked out from the window as a frame
// works it out, so that the legend tells what the picture shows.

#include <string>
#include <string_view>

#include "render/FloatingPoint.h"
#include "render/FrameWindow.h"
#include "render/SurfaceQuantity.h"
#include "render/WarpQuantities.h"
#include "render/WarpSurface.h"

struct QuantityLegend {
  SurfaceQuantity quantity = SurfaceQuantity::Height;
  bool shipFrame = false;
  WarpParameters warp;
  Extended bubblePosition = 0;
  ValueRange range{};          // the finite values on the grid, NaN when there are none
  Extended largest = 1;        // the colour bar runs from −largest through 0 to +largest
  Extended heightScale = 1;    // drawn height per unit of value: 25.5 / largest, 1 for Height
  Extended wallThickness = 0;  // Δ = 4R/n
  Extended wallSigma = 0;      // σ ≈ n/(2R), the steepness that gives the same Δ
  std::string decimalSeparator = ".";
};

// Reads the bubble's fields and the grid as a frame does; throws FieldError
// for a field that a frame would fail on.
QuantityLegend ReadQuantityLegend(const FrameWindow& window, Extended bubblePosition);

// The legend's lines, UTF-8, numbers with the window's decimal separator.
struct LegendText {
  std::string title;       // "York Time"
  std::string formula;     // "θ = Vs·(x − B)/rs·f′(rs)"
  std::string barLow, barMiddle, barHigh;  // under the colour bar's two ends and its middle
  std::string range;       // "grid values −0.0231 to 0.0231"
  std::string scale;       // "height = value × 1103"
  std::string bubble;      // "Vs = 1   R = 50   n = 102"
  std::string wall;        // "wall Δ = 4R/n = 1.961   σ ≈ n/(2R) = 1.02"
  std::string frame;       // "remote frame, bubble at x = 24"
};
LegendText LegendTexts(const QuantityLegend& legend);

// A number as the legend and the pointer's readout show it: `digits`
// significant digits, a true minus sign, "e-5" for a power of ten, and the
// window's decimal separator.
std::string ShownNumber(Extended value, int digits, std::string_view decimalSeparator);
