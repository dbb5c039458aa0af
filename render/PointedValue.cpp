/*
 * Finds the surface grid point that lies nearest the pointer on the picture. FindUnderPointer
 * builds the frame's view and projection transform. SurfaceSampler lays out each grid point as the
 * frame draws it, and PointerSearch projects every point through ProjectedPoint to pick the
 * nearest one. The distances to that point's grid neighbours then set how close the pointer must
 * be. ValueUnderPointer adds the panel check and turns a FieldError into no result, and
 * PointedValueText formats the result.
 */
#include "render/PointedValue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "d3d/D3DMatrix.h"
#include "render/FieldError.h"
#include "render/FrameBound.h"
#include "render/QuantityLegend.h"
#include "render/RenderFrame.h"
#include "render/WarpFields.h"
#include "render/WarpQuantities.h"
#include "render/WarpSurface.h"

namespace {

// A grid point as the frame draws it, and the value it stands for.
struct SurfaceSample {
  LineVertex vertex;
  Extended value;
};

// The surface's points as one frame lays them: the bubble's own height, or
// a quantity to the frame's one scale.
class SurfaceSampler {
 public:
  // The comma operator calls BoundedGridSegments first and throws away its result, as
  // ReadQuantityLegend does before it reads the grid. Members are initialised in declaration
  // order: rule_, bubbleX_ and largest_ each read members declared above them, so reordering the
  // fields would break the constructor.
  SurfaceSampler(const FrameWindow& window, Extended bubblePosition)
      : warp_(ReadWarpParameters(window)),
        grid_((BoundedGridSegments(window), ReadSurfaceGrid(window))),
        rule_{window.Quantity(), window.Chosen(FrameChoice::ShipFrame), warp_},
        bubbleX_(SurfaceBubbleX(rule_.shipFrame, bubblePosition)),
        largest_(rule_.quantity == SurfaceQuantity::Height ? 1 : LargestMagnitude(grid_, bubbleX_, rule_)) {}

  const SurfaceGrid& Grid() const { return grid_; }

  SurfaceSample At(std::int64_t i, std::int64_t j) const {
    const Extended x = grid_.X(i), y = grid_.Y(j);
    // The vertex is laid out with largest_, the frame's one scale, while the returned value is the
    // quantity itself at x − bubbleX_.
    if (rule_.quantity != SurfaceQuantity::Height)
      return {QuantityVertex(x, y, bubbleX_, rule_, largest_), QuantityValue(x - bubbleX_, y, rule_)};
    const Extended height = SurfaceHeight(x, y, bubbleX_, warp_);
    // The vertex carries the height rounded to float, as it is drawn, while the sample keeps the
    // unrounded height as its value.
    const auto z = static_cast<float>(height);
    return {{static_cast<float>(x), static_cast<float>(y), z, SurfaceColor(z), kSpecularWhite}, height};
  }

 private:
  WarpParameters warp_;
  SurfaceGrid grid_;
  QuantityRule rule_;
  Extended bubbleX_;
  Extended largest_;
};

struct Nearest {
  // An i of −1 means no grid point landed on the picture.
  std::int64_t i = -1, j = -1;
  PicturePoint place{};
  double distance = std::numeric_limits<double>::infinity();
};

class PointerSearch {
 public:
  PointerSearch(const SurfaceSampler& sampler, const D3DMATRIX& transform, int width, int height)
      : sampler_(sampler), transform_(transform), width_(width), height_(height) {}

  std::optional<PicturePoint> Place(std::int64_t i, std::int64_t j) const {
    const LineVertex vertex = sampler_.At(i, j).vertex;
    return ProjectedPoint(transform_, vertex.X, vertex.Y, vertex.Z, width_, height_);
  }

  Nearest Find(PicturePoint pointer) const {
    Nearest nearest;
    const SurfaceGrid& grid = sampler_.Grid();
    // Each call projects all (nx + 1) · (ny + 1) points. The strict < keeps the first of equally
    // near points, with lowest i and then lowest j.
    for (std::int64_t i = 0; i <= grid.nx; ++i)
      for (std::int64_t j = 0; j <= grid.ny; ++j) {
        const std::optional<PicturePoint> place = Place(i, j);
        if (!place) continue;
        const double distance = std::hypot(place->x - pointer.x, place->y - pointer.y);
        if (distance < nearest.distance) nearest = {i, j, *place, distance};
      }
    return nearest;
  }

  // How far the point's neighbours along the grid lines lie from it on the picture.
  double NeighbourReach(const Nearest& point) const {
    const SurfaceGrid& grid = sampler_.Grid();
    double reach = 0;
    const std::int64_t steps[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
      const std::int64_t i = point.i + step[0], j = point.j + step[1];
      // Neighbours off the grid or off the picture are skipped, so a point that has none gives 0,
      // and then kPointerReach alone decides.
      if (i < 0 || j < 0 || i > grid.nx || j > grid.ny) continue;
      if (const std::optional<PicturePoint> place = Place(i, j))
        reach = std::max(reach, std::hypot(place->x - point.place.x, place->y - point.place.y));
    }
    return reach;
  }

 private:
  // Held by reference, so the sampler must outlive the search.
  const SurfaceSampler& sampler_;
  D3DMATRIX transform_;
  int width_, height_;
};

std::optional<PointedValue> FindUnderPointer(const FrameWindow& window, const D3DDISPLAYMODE& displayMode,
                                             Extended bubblePosition, PicturePoint pointer) {
  const D3DMATRIX transform = MatrixMultiply(
      FrameViewMatrix(window), ProjectionMatrix(window.PanelWidth(), window.PanelHeight(), displayMode));
  const SurfaceSampler sampler(window, bubblePosition);
  const PointerSearch search(sampler, transform, window.PanelWidth(), window.PanelHeight());
  const Nearest nearest = search.Find(pointer);
  if (nearest.i < 0 || nearest.distance > std::max(kPointerReach, search.NeighbourReach(nearest)))
    return std::nullopt;
  const SurfaceGrid& grid = sampler.Grid();
  return PointedValue{grid.X(nearest.i), grid.Y(nearest.j), sampler.At(nearest.i, nearest.j).value};
}

}  // namespace

std::optional<PicturePoint> ProjectedPoint(const D3DMATRIX& transform, float x, float y, float z, int width,
                                           int height) {
  const double point[4] = {x, y, z, 1};
  double clip[4] = {};
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) clip[column] += point[row] * transform.m[row][column];
  const double w = clip[3];
  // Keeps only points in front of the camera whose depth lies between 0 and w, the device's clip
  // range.
  if (!(w > 0) || !(clip[2] >= 0 && clip[2] <= w)) return std::nullopt;  // NaN fails too
  // The device's viewport: x from −1 at the left to 1 at the right, y from 1 at the top to −1 at the bottom.
  const PicturePoint place{(clip[0] / w + 1) * width / 2, (1 - clip[1] / w) * height / 2};
  // The picture reaches half a pixel past the outer pixel centres. For a width of 640, x runs from
  // −0.5 to 639.5.
  const bool inside = place.x >= -0.5 && place.x <= width - 0.5 && place.y >= -0.5 && place.y <= height - 0.5;
  if (!inside) return std::nullopt;
  return place;
}

std::optional<PointedValue> ValueUnderPointer(const FrameWindow& window, const D3DDISPLAYMODE& displayMode,
                                              Extended bubblePosition, double pointerX, double pointerY) {
  const bool inView = pointerX >= 0 && pointerY >= 0 && pointerX < window.PanelWidth() &&
                      pointerY < window.PanelHeight();
  if (!inView) return std::nullopt;
  try {
    return FindUnderPointer(window, displayMode, bubblePosition, {pointerX, pointerY});
  } catch (const FieldError&) {
    return std::nullopt;  // the frame says which field fails
  }
}

std::string PointedValueText(const PointedValue& pointed, SurfaceQuantity quantity,
                             std::string_view decimalSeparator) {
  // Each number gets six significant digits, and the caption names the quantity the surface shows.
  return "x = " + ShownNumber(pointed.x, 6, decimalSeparator) + "   y = " +
         ShownNumber(pointed.y, 6, decimalSeparator) + "   " + std::string(QuantityCaption(quantity)) + " = " +
         ShownNumber(pointed.value, 6, decimalSeparator);
}
