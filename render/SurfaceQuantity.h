#pragma once
// What the surface's heights show: the bubble's own height (x − B)·f′(rs), or
// one of its physical quantities drawn to a common scale.

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class SurfaceQuantity {
  Height,         // (x − B) · f′(rs), as the surface has always been drawn
  YorkTime,       // θ = vs · (x − B)/rs · f′(rs): the volume elements' expansion
  EnergyDensity,  // −vs² · y² · f′(rs)² / (32π · rs²) in the plane z = 0
  Shape,          // f(rs)
  G00,            // 1 − vs²·f² seen from afar, 1 − vs²·(1 − f)² in the ship's frame
};
inline constexpr std::array kSurfaceQuantities{SurfaceQuantity::Height, SurfaceQuantity::YorkTime,
                                               SurfaceQuantity::EnergyDensity, SurfaceQuantity::Shape,
                                               SurfaceQuantity::G00};

// The name scenes, the command line and framedump give it ("YorkTime").
std::string_view QuantityName(SurfaceQuantity quantity);
std::optional<SurfaceQuantity> FindSurfaceQuantity(std::string_view name);
// "Height, YorkTime, EnergyDensity, Shape or G00", for the messages that list them.
std::string QuantityNameList();
// How the window's menu offers it ("York Time").
std::string_view QuantityCaption(SurfaceQuantity quantity);
