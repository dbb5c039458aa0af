// Frame generation without a GPU: the renderer's own cost on a device that
// discards everything, for the program's surface and, in the same run, the
// straightforward one it replaced.

#include <benchmark/benchmark.h>

#include <string>

#include "PageFaults.h"
#include "render/ReferenceSurface.h"
#include "app/MemoryAllocator.h"
#include "d3d/NullDevice.h"
#include "render/ControlSnapshot.h"
#include "render/LaserBeam.h"
#include "render/RenderFrame.h"

namespace {

const D3DDISPLAYMODE kDisplay{1024, 768, 60, D3DFMT_X8R8G8B8};

// Both step fields get the same text, so the grid is square. One untimed frame comes first, and
// its segments are then zeroed, so the counter and the page faults cover only the timed frames.
void RunFrames(benchmark::State& state, const char* steps, SurfaceStage surface) {
  ControlSnapshot window;
  window.SetField(FrameField::XStep, steps);
  window.SetField(FrameField::YStep, steps);
  NullDevice device;
  SteadyFrameClock clock;
  RenderFrame(device, kDisplay, 0, window, clock, surface);  // the first frame sizes what is kept
  // Without this reset, the warm-up frame's segments would raise the per-frame average.
  device.segments = 0;
  const std::optional<long> faults = MinorPageFaults();
  for (auto _ : state) RenderFrame(device, kDisplay, 0, window, clock, surface);
  // For example, 200 iterations and 4,000,000 counted segments give 20,000 segments per frame.
  state.counters["segments/frame"] = static_cast<double>(device.segments) / static_cast<double>(state.iterations());
  ReportFaultsPerFrame(state, faults);
}

void BM_FrameDefaults(benchmark::State& state) { RunFrames(state, "100", DrawSurfaceGrid); }
void BM_FrameDefaultsReference(benchmark::State& state) { RunFrames(state, "100", DrawSurfaceGridReference); }
void BM_FrameGrid1000(benchmark::State& state) { RunFrames(state, "1000", DrawSurfaceGrid); }
void BM_FrameGrid1000Reference(benchmark::State& state) { RunFrames(state, "1000", DrawSurfaceGridReference); }
BENCHMARK(BM_FrameDefaults)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDefaultsReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameGrid1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameGrid1000Reference)->Unit(benchmark::kMillisecond);

// The surface alone on an N × N grid: its cost per segment should not grow
// with the grid.
void BM_SurfaceGrid(benchmark::State& state) {
  // The grid side N becomes the text a step field holds, so 400 becomes "400".
  const std::string steps = std::to_string(state.range(0));
  ControlSnapshot window;
  window.SetField(FrameField::XStep, steps);
  window.SetField(FrameField::YStep, steps);
  NullDevice device;
  // This untimed call sizes what is kept, as the first frame does in RunFrames.
  DrawSurfaceGrid(device, window, 0);
  device.segments = 0;
  for (auto _ : state) DrawSurfaceGrid(device, window, 0);
  // kIsRate divides the total segment count by the elapsed time, and kInvert turns that rate into
  // seconds per segment, which should stay flat from 100 up to 3000.
  state.counters["time/segment"] = benchmark::Counter(static_cast<double>(device.segments),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SurfaceGrid)->Arg(100)->Arg(400)->Arg(1600)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_LaserBeamMillionSteps(benchmark::State& state) {
  NullDevice device;
  const BeamStart start{0, 0, 0, DegreesToRadians(30), DegreesToRadians(0)};
  // Each iteration draws a whole beam of 1e6 steps from the origin, with the two angles given in
  // degrees and converted.
  for (auto _ : state) DrawLaserBeam(device, start, 1e6L);
  // The count is marked as used so that the drawing cannot be dropped as dead work.
  benchmark::DoNotOptimize(device.segments);
}
BENCHMARK(BM_LaserBeamMillionSteps)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  SetUpMemoryAllocator();
  benchmark::Initialize(&argc, argv);
  // A mistyped flag ends the run with status 1 before any benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
