// What the running window costs the machine: the process's processor time
// (every thread, Mesa's included) for one tick of the real window on the
// OpenGL device, with the animation stopped and running; then the same window
// left to its own timer at the display's pace, as a share of one core. A
// stopped window with nothing changing should cost next to nothing; a running
// one draws a frame every tick. Needs a display with OpenGL: run it under
// xvfb-run where there is none.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/tessaran_window_bench

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>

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

// Runs `measure` on the real window on the OpenGL device, shown and exposed.
void OnShownWindow(benchmark::State& state, const std::function<void(TForm1&)>& measure) {
  SetDirect3DCreateFunction(CreateOpenGLDirect3D8);
  {
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) || Device == nullptr) state.SkipWithError("no window on an OpenGL display");
    else measure(form);
  }
  SetDirect3DCreateFunction({});
}

void BM_WindowTick(benchmark::State& state, bool animating) {
  OnShownWindow(state, [&state, animating](TForm1& form) {
    form.Timer1->stop();  // the benchmark ticks, so that every tick is counted
    if (animating) form.Button1->click();
    Tick(form);
    const double start = ProcessMilliseconds();
    for (auto _ : state) Tick(form);
    state.counters["cpu_ms/tick"] = (ProcessMilliseconds() - start) / static_cast<double>(state.iterations());
  });
}
BENCHMARK_CAPTURE(BM_WindowTick, Stopped, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowTick, Animating, true)->Unit(benchmark::kMillisecond);

// The event loop as the program runs it, waiting for its next event, for
// `milliseconds`. (QTest::qWait would sleep in slices of 10 ms between
// looking at events, which the program never does.)
void RunEventLoop(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// The window on its own timer, as a user leaves it: each iteration is a
// tenth of a second of the event loop. The share of a core is what a process
// monitor shows; the tick rate says the display's pace was kept.
void BM_WindowAtDisplayPace(benchmark::State& state, bool animating) {
  OnShownWindow(state, [&state, animating](TForm1& form) {
    long ticks = 0;
    QObject::connect(form.Timer1, &QTimer::timeout, [&ticks] { ++ticks; });
    if (animating) form.Button1->click();
    RunEventLoop(500);  // past the first frames and the window's settling
    ticks = 0;
    QElapsedTimer clock;
    clock.start();
    const double start = ProcessMilliseconds();
    for (auto _ : state) RunEventLoop(100);
    const double milliseconds = static_cast<double>(clock.elapsed());
    state.counters["core_%"] = 100.0 * (ProcessMilliseconds() - start) / milliseconds;
    state.counters["ticks/s"] = 1000.0 * static_cast<double>(ticks) / milliseconds;
  });
}
BENCHMARK_CAPTURE(BM_WindowAtDisplayPace, Stopped, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowAtDisplayPace, Animating, true)->UseRealTime()->Unit(benchmark::kMillisecond);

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
