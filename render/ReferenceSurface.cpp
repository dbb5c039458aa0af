#include "render/ReferenceSurface.h"

#include "render/WarpQuantities.h"

namespace {

LineVertex SurfaceVertex(const SurfaceGrid& grid, std::int64_t i, std::int64_t j, Extended bubbleX,
                         const WarpParameters& warp) {
  const Extended x = grid.X(i), y = grid.Y(j);
  LineVertex vertex;
  vertex.X = static_cast<float>(x);
  vertex.Y = static_cast<float>(y);
  vertex.Z = static_cast<float>(SurfaceHeight(x, y, bubbleX, warp));
  vertex.Diffuse = SurfaceColor(vertex.Z);
  vertex.Specular = kSpecularWhite;
  return vertex;
}

}  // namespace

// Each segment computes both endpoints into its own pair; nothing is kept
// from one segment to the next.
void DrawSurfaceGridReference(IDirect3DDevice8& device, const FrameWindow& window, Extended bubbleX,
                              const WarpParameters& warp) {
  const SurfaceGrid grid = ReadSurfaceGrid(window);
  SegmentPair pair{};
  if (grid.nx < 0 || grid.ny < 0) return;
  const QuantityRule rule{window.Quantity(), window.Chosen(FrameChoice::ShipFrame), warp};
  const bool height = rule.quantity == SurfaceQuantity::Height;
  const Extended largest = height ? 1 : LargestMagnitude(grid, bubbleX, rule);
  const auto vertex = [&](std::int64_t i, std::int64_t j) {
    return height ? SurfaceVertex(grid, i, j, bubbleX, warp)
                  : QuantityVertex(grid.X(i), grid.Y(j), bubbleX, rule, largest);
  };
  for (std::int64_t i = 0; i <= grid.nx; ++i)  // lines of constant x, drawn along y
    for (std::int64_t j = 0; j < grid.ny; ++j) {
      pair[0] = vertex(i, j);
      pair[1] = vertex(i, j + 1);
      DrawSegment(device, pair);
    }
  for (std::int64_t k = 0; k <= grid.ny; ++k)  // lines of constant y, drawn along x
    for (std::int64_t m = 0; m < grid.nx; ++m) {
      pair[0] = vertex(m, k);
      pair[1] = vertex(m + 1, k);
      DrawSegment(device, pair);
    }
}
