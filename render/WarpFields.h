#pragma once
// The bubble's fields as frames read them: its speed Vs and radius R as
// floating-point numbers above 0, the exponent n of its shape as a whole
// number of at least 1.

#include <optional>
#include <string>
#include <string_view>

#include "render/FrameWindow.h"
#include "render/WarpSurface.h"

// Where the surface has the bubble's centre along x: where the bubble is in
// the remote frame; the ship's frame moves with it and keeps it at x = 0.
inline Extended SurfaceBubbleX(bool shipFrame, Extended bubblePosition) { return shipFrame ? 0 : bubblePosition; }

// Reads VsValue, WarpRadiusValue and R2Value in this order; throws FieldError
// for the first whose text does not convert or whose value breaks its rule.
WarpParameters ReadWarpParameters(const FrameWindow& window);

// What a frame would report for this text in this field, or nothing when a
// frame takes it: the window checks a committed text with it.
std::optional<std::string> FrameFieldProblem(FrameField field, const std::string& text,
                                             std::string_view decimalSeparator);
