// What a video costs per frame: the wall time of VideoFile::Add for frames of
// the view's size, for each container's encoder (which may use threads of
// its own), on pictures like the window's (a green grid on black that moves
// from frame to frame). A recording in the window keeps the display's pace
// when this stays well below a tick (17 ms at 60 Hz), beside the frame's own
// drawing. No display needed.
//
//   build/bench/tessaran_video_bench

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

#include "app/VideoFile.h"
#include "app/WindowDesign.h"

namespace {

constexpr int kPictures = 60;

std::vector<QImage> GridPictures(QSize size) {
  std::vector<QImage> pictures;
  for (int i = 0; i < kPictures; ++i) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(QColor(0, 200, 0));
    for (int x = -size.height(); x < size.width(); x += 9)
      painter.drawLine(x + i, 0, x + i + size.height(), size.height());
    for (int y = 0; y < size.height(); y += 7) painter.drawLine(0, y + i % 7, size.width(), y + i % 7 + 40);
    pictures.push_back(picture);
  }
  return pictures;
}

void BM_VideoFrame(benchmark::State& state, const char* name) {
  const QSize size(kDesignViewWidth, kDesignViewHeight);
  const std::vector<QImage> pictures = GridPictures(size);
  QTemporaryDir folder;
  VideoFile video(folder.filePath(QString::fromLatin1(name)), size, 60, 1000);
  std::int64_t frame = 0;
  for (auto _ : state) {
    video.Add(pictures[static_cast<std::size_t>(frame % kPictures)], frame * 17);
    ++frame;
  }
  video.Finish();
  state.SetLabel(video.EncoderName());
}

BENCHMARK_CAPTURE(BM_VideoFrame, Mp4, "bench.mp4")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_VideoFrame, WebM, "bench.webm")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);  // for QPainter's fonts and pictures
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
