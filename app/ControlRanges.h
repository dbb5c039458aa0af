#pragma once
// The whole numbers the view sliders and the validated fields take. The
// window's controls are built with these, and the command line checks its
// settings against the same numbers. Plain C++: no Qt.

#include <cstdint>
#include <limits>

struct IntegerRange {
  std::int32_t lowest, highest;
};

inline constexpr IntegerRange kVerticalAngleRange{-180, 180};   // ScrollBar1
inline constexpr IntegerRange kHorizontalAngleRange{0, 360};    // ScrollBar2
inline constexpr IntegerRange kZoomRange{1, 100};               // ScrollBar3
inline constexpr IntegerRange kBeamAngleRange{-180, 180};       // AlphaPhoton and BetaPhoton
inline constexpr IntegerRange kAnyInteger{std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};  // the range fields
