#pragma once
// The surface drawn the straightforward way: every segment computes both of
// its endpoints' heights (each interior grid point four times per frame).
// It is in effect the surface's definition, the yardstick that the
// program's own path must match vertex for vertex: the tests, framedump
// --reference, the fuzz targets and the benchmarks draw it. Not part of the
// program.

#include "render/WarpSurface.h"

void DrawSurfaceGridReference(IDirect3DDevice8& device, const FrameWindow& window, Extended bubbleX,
                              const WarpParameters& warp = {});
