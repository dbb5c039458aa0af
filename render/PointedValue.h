#pragma once
// The value under the pointer: the surface's grid point whose place on the
// picture lies nearest the pointer, each point taken through the frame's own
// view and projection at the height the frame draws it, with its x, y and
// the value there of the quantity the surface shows.

#include <optional>
#include <string>
#include <string_view>

#include "d3d/D3D8Types.h"
#include "render/FloatingPoint.h"
#include "render/FrameWindow.h"

struct PointedValue {
  Extended x, y;   // the grid point, as the surface is laid (about the bubble in the ship's frame)
  Extended value;  // the quantity the surface shows, there
};

// A place on the picture in pixels from its top-left corner, pixel centres
// on whole numbers, as the device puts a vertex there.
struct PicturePoint {
  double x, y;
};

// Where the point goes through world × view × projection `transform` on a
// picture of `width` × `height` pixels; nothing when it lies outside the
// picture or outside the view's depth (behind the camera or past the far plane).
std::optional<PicturePoint> ProjectedPoint(const D3DMATRIX& transform, float x, float y, float z, int width,
                                           int height);

// A pointer within this many pixels of a grid point is over it, however
// close the grid lines are on the picture.
constexpr double kPointerReach = 4;

// The grid point nearest the pointer, given in pixels of the view panel
// (the frame's PanelWidth × PanelHeight). Nothing when the pointer is
// outside the panel, or off the surface: farther from the nearest point
// than both kPointerReach and that point's farthest neighbour along the
// grid lines. Nothing either while a field the frame reads does not convert.
std::optional<PointedValue> ValueUnderPointer(const FrameWindow& window, const D3DDISPLAYMODE& displayMode,
                                              Extended bubblePosition, double pointerX, double pointerY);

// "x = 12.5   y = −3   York Time = −0.002312", UTF-8.
std::string PointedValueText(const PointedValue& pointed, SurfaceQuantity quantity,
                             std::string_view decimalSeparator);
