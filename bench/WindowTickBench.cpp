// What the running window costs the machine per tick of its timer: the
// process's processor time (every thread, Mesa's included) for one tick of
// the real window on the OpenGL device, with the animation stopped and
// running. A stopped window with nothing changing should cost next to
// nothing; a running one draws a frame every tick. Needs a display with
// OpenGL: run it under xvfb-run where there is none.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/tessaran_window_bench

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>

#include "app/MemoryAllocator.h"
#include "app/TForm1.h"
#include "d3d/DeviceSetup.h"
#include "d3d/Direct3DLoader.h"
#include "d3d/GlDirect3D8.h"

namespace {

// The processor time of the whole process, in milliseconds.
double ProcessMilliseconds() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// One tick as the event loop delivers it, the panel painting what it got.
void Tick(TForm1& form) {
  form.Timer1Timer();
  QApplication::processEvents();
}

void BM_WindowTick(benchmark::State& state, bool animating) {
  SetDirect3DCreateFunction(CreateOpenGLDirect3D8);
  {
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) || Device == nullptr) {
      state.SkipWithError("no window on an OpenGL display");
    } else {
      form.Timer1->stop();  // the benchmark ticks, so that every tick is counted
      if (animating) form.Button1->click();
      Tick(form);
      const double start = ProcessMilliseconds();
      for (auto _ : state) Tick(form);
      state.counters["cpu_ms/tick"] = (ProcessMilliseconds() - start) / static_cast<double>(state.iterations());
    }
  }
  SetDirect3DCreateFunction({});
}
BENCHMARK_CAPTURE(BM_WindowTick, Stopped, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowTick, Animating, true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  SetUpMemoryAllocator();
  benchmark::Initialize(&argc, argv);
  PreferUnthreadedSoftwareRasteriser();  // as the program does
  QApplication application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
