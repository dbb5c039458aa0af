/*
 * Builds the legend shown beside the surface. ReadQuantityLegend reads the window once and works
 * out the grid's value range, the height scale and the wall figures. LegendTexts then turns that
 * record into display strings without touching the window again. ShownNumber and Tidied format
 * every number, putting in the user's decimal separator and a true minus sign.
 */
#include "render/QuantityLegend.h"

#include <charconv>
#include <cmath>

#include "render/FrameBound.h"
#include "render/WarpFields.h"

namespace {

constexpr std::string_view kMinus = "\u2212";

// Height is handled only after the switch, so it shares the closing formula with any value the
// switch does not list.
std::string_view Formula(SurfaceQuantity quantity, bool shipFrame) {
  switch (quantity) {
    case SurfaceQuantity::YorkTime: return "\u03B8 = Vs\u00B7(x \u2212 B)/rs\u00B7f\u2032(rs)";
    case SurfaceQuantity::EnergyDensity:
      return "\u03C1 = \u2212Vs\u00B2\u00B7y\u00B2\u00B7f\u2032(rs)\u00B2 / (32\u03C0\u00B7rs\u00B2)";
    case SurfaceQuantity::Shape: return "f(rs) = 1 / (1 + (rs/R)\u207F)";
    case SurfaceQuantity::G00:
      return shipFrame ? "g00 = 1 \u2212 Vs\u00B2\u00B7(1 \u2212 f)\u00B2" : "g00 = 1 \u2212 Vs\u00B2\u00B7f\u00B2";
    case SurfaceQuantity::Height: break;
  }
  return "height = (x \u2212 B)\u00B7f\u2032(rs)";
}

// "-2.5e-05" as "−2.5e−5": the exponent without its plus sign and leading zeros.
std::string Tidied(std::string_view plain, std::string_view decimalSeparator) {
  std::string shown;
  // inExponent turns on at 'e'. Until the first kept exponent digit, '+' and '0' are dropped, so
  // "1e+20" shows as "1e20". The minus test comes first, so the exponent's sign is kept.
  bool inExponent = false, exponentDigits = false;
  for (const char c : plain) {
    if (c == 'e') {
      inExponent = true;
      shown += c;
    } else if (c == '-') {
      shown += kMinus;
    } else if (c == '.') {
      shown += decimalSeparator;
    } else if (inExponent && !exponentDigits && (c == '+' || c == '0')) {
      continue;
    } else {
      exponentDigits = exponentDigits || inExponent;
      shown += c;
    }
  }
  return shown;
}

}  // namespace

std::string ShownNumber(Extended value, int digits, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "undefined";
  if (std::isinf(value)) return value > 0 ? "\u221E" : std::string(kMinus) + "\u221E";
  char text[64];
  const std::to_chars_result result =
      std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, digits);
  return Tidied(std::string_view(text, static_cast<std::size_t>(result.ptr - text)), decimalSeparator);
}

QuantityLegend ReadQuantityLegend(const FrameWindow& window, Extended bubblePosition) {
  QuantityLegend legend;
  legend.quantity = window.Quantity();
  legend.shipFrame = window.Chosen(FrameChoice::ShipFrame);
  legend.warp = ReadWarpParameters(window);
  legend.bubblePosition = bubblePosition;
  legend.decimalSeparator = window.DecimalSeparator();
  BoundedGridSegments(window);  // a grid no frame would draw is not walked either
  const SurfaceGrid grid = ReadSurfaceGrid(window);
  // The surface is drawn about the bubble's centre in the ship's frame.
  const QuantityRule rule{legend.quantity, legend.shipFrame, legend.warp};
  legend.range = GridValueRange(grid, SurfaceBubbleX(legend.shipFrame, bubblePosition), rule);
  legend.largest = LargestMagnitude(legend.range);
  // A non-height quantity is scaled so that its largest magnitude on the grid reaches
  // kQuantityTallest. The height is drawn as computed, at scale 1.
  legend.heightScale = legend.quantity == SurfaceQuantity::Height ? 1 : kQuantityTallest / legend.largest;
  // For R = 100 and n = 50 the wall thickness is 4 · 100 / 50 = 8.
  legend.wallThickness = 4 * legend.warp.radius / legend.warp.exponent;
  legend.wallSigma = legend.warp.exponent / (2 * legend.warp.radius);
  return legend;
}

LegendText LegendTexts(const QuantityLegend& legend) {
  const std::string_view separator = legend.decimalSeparator;
  // Legend numbers get four significant digits; only the bubble position below gets six.
  const auto number = [separator](Extended value) { return ShownNumber(value, 4, separator); };
  LegendText text;
  text.title = QuantityCaption(legend.quantity);
  text.formula = Formula(legend.quantity, legend.shipFrame);
  if (legend.quantity == SurfaceQuantity::Height) {
    text.barLow = "below 0";
    text.barMiddle = "0 or none";
    text.barHigh = "above 0";
    text.scale = "height = value (drawn as computed)";
  } else {
    text.barLow = number(-legend.largest);
    text.barMiddle = "0";
    text.barHigh = number(legend.largest);
    text.scale = "height = value \u00D7 " + number(legend.heightScale);
  }
  // A NaN lowest value stands for a grid with no finite value, and the text then gives no bounds.
  text.range = std::isnan(legend.range.lowest)
                   ? "no finite value on the grid"
                   : "grid values " + number(legend.range.lowest) + " to " + number(legend.range.highest);
  text.bubble = "Vs = " + number(legend.warp.speed) + "   R = " + number(legend.warp.radius) +
                "   n = " + std::to_string(legend.warp.exponent);
  text.wall = "wall \u0394 = 4R/n = " + number(legend.wallThickness) + "   \u03C3 \u2248 n/(2R) = " +
              number(legend.wallSigma);
  // In the ship's frame the surface is drawn about the bubble, so the text adds that it stands at
  // 0.
  text.frame = std::string(legend.shipFrame ? "ship frame" : "remote frame") + ", bubble at x = " +
               ShownNumber(legend.bubblePosition, 6, separator) + (legend.shipFrame ? ", drawn at 0" : "");
  return text;
}
