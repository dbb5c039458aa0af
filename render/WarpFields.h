#pragma once
// The bubble's fields as frames read them: its speed Vs and radius R as
// floating-point numbers above 0, the exponent n of its shape as a whole
// number of at least 1.

#include <optional>
#include <string>
#include <string_view>

#include "render/FrameWindow.h"
#include "render/WarpSurface.h"

// Reads VsValue, WarpRadiusValue and R2Value in this order; throws FieldError
// for the first whose text does not convert or whose value breaks its rule.
WarpParameters ReadWarpParameters(const FrameWindow& window);

// What a frame would report for this text in this field, or nothing when a
// frame takes it: the window checks a committed text with it.
std::optional<std::string> FrameFieldProblem(FrameField field, const std::string& text,
                                             std::string_view decimalSeparator);
