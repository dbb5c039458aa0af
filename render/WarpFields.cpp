#include "render/WarpFields.h"

#include <cmath>

#include "render/FieldError.h"
#include "render/ParseFieldFloat.h"
#include "render/ParseFieldInteger.h"

namespace {

constexpr const char* kSpeedRule = "The warp bubble speed must be a finite number greater than 0";
constexpr const char* kRadiusRule = "The warp bubble radius must be a finite number greater than 0";
constexpr const char* kExponentRule = "The 2*(R+1) parameter must be a whole number of at least 1";

// A speed or radius: the beam and the shape divide by them, so neither may
// be 0, and a negative or endless one has no meaning.
Extended PositiveValue(const std::string& text, std::string_view separator, const char* rule) {
  const Extended value = ParseFieldFloat(text, separator);
  if (!(value > 0) || !std::isfinite(value)) throw ConversionError(rule);
  return value;
}

// The exponent counts repeated factors of the power: a whole number from 1.
int ShapeExponent(const std::string& text) {
  const int exponent = ParseFieldInteger(text);
  if (exponent < 1) throw ConversionError(kExponentRule);
  return exponent;
}

// The parameter the field gives, into `warp`; throws ConversionError.
void ReadInto(WarpParameters& warp, FrameField field, const std::string& text, std::string_view separator) {
  if (field == FrameField::VsValue) warp.speed = PositiveValue(text, separator, kSpeedRule);
  else if (field == FrameField::WarpRadiusValue) warp.radius = PositiveValue(text, separator, kRadiusRule);
  else if (field == FrameField::R2Value) warp.exponent = ShapeExponent(text);
  else ParseFieldInteger(text);  // every other field a frame reads is a whole number
}

}  // namespace

WarpParameters ReadWarpParameters(const FrameWindow& window) {
  WarpParameters warp;
  const std::string separator = window.DecimalSeparator();
  for (const FrameField field : {FrameField::VsValue, FrameField::WarpRadiusValue, FrameField::R2Value}) {
    try {
      ReadInto(warp, field, window.FieldText(field), separator);
    } catch (const ConversionError& error) {
      throw FieldError(field, error.what());
    }
  }
  return warp;
}

std::optional<std::string> FrameFieldProblem(FrameField field, const std::string& text,
                                             std::string_view decimalSeparator) {
  try {
    WarpParameters ignored;
    ReadInto(ignored, field, text, decimalSeparator);
    return std::nullopt;
  } catch (const ConversionError& error) {
    return error.what();
  }
}
