#include "app/PictureFiles.h"

#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "anim/AnimationClock.h"
#include "app/CommandLine.h"
#include "app/CommandLineSetUp.h"
#include "app/ErrorDisplay.h"
#include "app/LegendPainter.h"
#include "app/PictureFormats.h"
#include "app/SafeFile.h"
#include "app/TForm1.h"
#include "app/TerminalProgress.h"
#include "app/VideoFile.h"
#include "d3d/DeviceSetup.h"
#include "d3d/PictureView.h"
#include "render/ControlSnapshot.h"
#include "render/QuantityLegend.h"
#include "render/RenderFrame.h"

namespace {

// A panel that is never shown, of the picture's size: the device draws into
// a back buffer of that size whatever the screen's scale, with as many
// samples per pixel as smooth lines ask for.
class PicturePanel final : public DevicePanel {
 public:
  PicturePanel(QSize size, int samples) : size_(size), samples_(samples) { widget_.resize(size); }
  HWND NativeWindow() override { return static_cast<QWidget*>(&widget_); }
  UINT Width() const override { return static_cast<UINT>(size_.width()); }
  UINT Height() const override { return static_cast<UINT>(size_.height()); }
  D3DMULTISAMPLE_TYPE MultiSampleType() const override { return MultiSampleTypeFor(samples_); }
  QImage Presented() const { return PictureView::PresentedOn(widget_); }

 private:
  QWidget widget_;
  QSize size_;
  int samples_;
};

// The window's sliders, fields and quantity, with the picture's size as the view's.
class PictureWindow final : public FrameWindow {
 public:
  PictureWindow(const TForm1& form, QSize size) : form_(form), size_(size) {}
  int SliderPosition(FrameSlider slider) const override { return form_.SliderPosition(slider); }
  std::string FieldText(FrameField field) const override { return form_.FieldText(field); }
  bool Chosen(FrameChoice choice) const override { return form_.Chosen(choice); }
  SurfaceQuantity Quantity() const override { return form_.Quantity(); }
  int PanelWidth() const override { return size_.width(); }
  int PanelHeight() const override { return size_.height(); }
  std::string DecimalSeparator() const override { return form_.DecimalSeparator(); }
  void SetFrameRateCaption(const std::string&) override {}

 private:
  const TForm1& form_;
  QSize size_;
};

class DeviceReference {
 public:
  explicit DeviceReference(IDirect3DDevice8* device) : device_(device) {}
  ~DeviceReference() { device_->Release(); }
  DeviceReference(const DeviceReference&) = delete;
  DeviceReference& operator=(const DeviceReference&) = delete;
  IDirect3DDevice8& operator*() const { return *device_; }

 private:
  IDirect3DDevice8* device_;
};

// Where each picture drawn goes: a picture file, or the video's next frame.
using PictureSink = std::function<void(const QImage& picture, int number)>;

int PictureCount(const ProgramOptions& options) { return std::max(options.frames, 1); }

QString PictureName(const ProgramOptions& options, int number) {
  return options.frames == 0 ? options.picture : NumberedPictureName(options.picture, number, options.frames);
}

// Before anything is drawn: a format no writer knows, or anything but a
// regular file where a picture is to go, ends the run with nothing written.
void CheckTargets(const ProgramOptions& options) {
  if (!options.video.isEmpty()) {
    VideoContainerOf(options.video);
    CheckSaveTarget(options.video);
    return;
  }
  PictureFormat(options.picture);
  for (int number = 1; number <= PictureCount(options); ++number) CheckSaveTarget(PictureName(options, number));
}

// The picture the device presented, as it is written out: whole, with the
// legend over it when the command line asks for one. Every picture and video
// frame made from the command line goes through here.
QImage OutputPicture(const PicturePanel& panel, const FrameWindow& window, const ProgramOptions& options) {
  QImage picture = panel.Presented();
  if (picture.size() != options.size) throw std::runtime_error("The OpenGL device could not draw the picture");
  if (options.legend) PaintLegend(picture, ReadQuantityLegend(window, BubblePosition));
  return picture;
}

// `written` counts the pictures written so far. The command line's samples
// stand over the scene's.
void DrawAndWrite(const TForm1& form, const ProgramOptions& options, int& written, const PictureSink& write) {
  PicturePanel panel(options.size, options.samples.value_or(form.SmoothLineSamples()));
  const DeviceReference device(CreatePanelDevice(panel));
  PictureWindow window(form, options.size);
  SteadyFrameClock clock;
  TerminalProgress progress(PictureCount(options));
  for (int number = 1; number <= PictureCount(options); ++number) {
    RenderFrame(*device, DisplayMode, BubblePosition, window, clock);
    write(OutputPicture(panel, window, options), number);
    written = number;
    progress.Done(number);
    AdvanceBubble(kStopDrawingCaption);
  }
}

void WritePictureFiles(const TForm1& form, const ProgramOptions& options, int& written) {
  DrawAndWrite(form, options, written, [&options](const QImage& picture, int number) {
    SavePictureSafely(PictureName(options, number), picture);
  });
}

// Frame by frame at the video's rate, the first at time 0.
void WriteVideo(const TForm1& form, const ProgramOptions& options) {
  VideoFile video(options.video, options.size, options.framesPerSecond, options.framesPerSecond);
  int drawn = 0;
  DrawAndWrite(form, options, drawn, [&video](const QImage& picture, int number) { video.Add(picture, number - 1); });
  video.Finish();
}

// Numbered pictures written before a failure are kept, and the message says
// which: they may have replaced earlier files, which cannot be brought back.
QString WithWhatWasWritten(QString message, const ProgramOptions& options, int written) {
  if (written == 0 || options.frames == 0 || !options.video.isEmpty()) return message;
  if (message.endsWith(u'.')) message.chop(1);
  const QString first = QFileInfo(PictureName(options, 1)).fileName();
  if (written == 1) return message + QStringLiteral("; %1 was written before it and is kept, none after it").arg(first);
  return message + QStringLiteral("; %1 to %2 were written before it and are kept, none after it")
                       .arg(first, QFileInfo(PictureName(options, written)).fileName());
}

}  // namespace

int WritePictures(const ProgramOptions& options) {
  std::vector<QString> reported;
  SetErrorBox([&reported](const QString& text) { reported.push_back(text); });
  int written = 0;
  QString failure;
  try {
    CheckTargets(options);
    TForm1 form;
    if (!SetUpFromCommandLine(form, options, reported)) failure = reported.front();
    else if (options.video.isEmpty()) WritePictureFiles(form, options, written);
    else WriteVideo(form, options);
  } catch (const std::exception& error) {
    failure = ErrorBoxText(WithWhatWasWritten(FailureMessage(error), options, written));
  }
  SetErrorBox({});
  return failure.isEmpty() ? 0 : Failed(failure);
}
