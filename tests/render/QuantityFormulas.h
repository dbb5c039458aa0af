#pragma once
// The bubble's quantities as the physics writes them, with the library's
// power and no care for their ends: the yardstick for the surface, the
// legend, the profiles and the value under the pointer.

#include <cmath>
#include <string>

#include "render/SurfaceQuantity.h"

struct FormulaBubble {
  long double speed, radius, exponent;
  bool shipFrame;
};

inline long double FormulaValue(SurfaceQuantity quantity, long double s, long double y, const FormulaBubble& bubble) {
  const long double vs = bubble.speed, radius = bubble.radius, n = bubble.exponent;
  const long double rs = std::sqrt(s * s + y * y), p = std::pow(rs / radius, n);
  const long double f = 1 / (1 + p);
  const long double slope = -n * std::pow(rs / radius, n - 1) / radius / ((1 + p) * (1 + p));
  switch (quantity) {
    case SurfaceQuantity::YorkTime: return vs * s / rs * slope;
    case SurfaceQuantity::EnergyDensity: return -vs * vs * y * y * slope * slope / (32 * std::acos(-1.0L) * rs * rs);
    case SurfaceQuantity::Shape: return f;
    case SurfaceQuantity::G00: return 1 - vs * vs * (bubble.shipFrame ? (1 - f) * (1 - f) : f * f);
    case SurfaceQuantity::Height: break;
  }
  return s * slope;
}
