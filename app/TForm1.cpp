#include "app/TForm1.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "anim/AnimationClock.h"
#include "render/ParseFieldFloat.h"
#include "app/ErrorDisplay.h"
#include "app/FieldEditing.h"
#include "app/FieldRules.h"
#include "app/FileDialogs.h"
#include "app/HelpWindow.h"
#include "app/LegendPainter.h"
#include "app/MetricFormulas.h"
#include "app/PictureNames.h"
#include "app/PointerReadout.h"
#include "app/ProfileWindow.h"
#include "app/SafeFile.h"
#include "app/ViewRecording.h"
#include "app/WindowScene.h"
#include "d3d/PictureView.h"
#include "render/FieldError.h"
#include "render/PointedValue.h"
#include "render/QuantityLegend.h"
#include "render/RenderFrame.h"

TForm1* Form1 = nullptr;

namespace {

SteadyFrameClock frameClock;

// The whole text is replaced; its start is shown, as at start-up.
void ShowFormula(QLineEdit* display, std::optional<std::string_view> formula) {
  if (!formula) return;
  display->setText(QString::fromUtf8(formula->data(), static_cast<qsizetype>(formula->size())));
  display->setCursorPosition(0);
}

QString DefaultFieldText(Control control) {
  const ControlDesign& design = Design(control);
  return QString::fromUtf8(design.text.data(), static_cast<qsizetype>(design.text.size()));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  Form1 = this;
  BuildWindow();
  BuildTimer();
  ConnectHandlers();
  RunHandler([this] { FormCreate(); });
}

TForm1::~TForm1() {
  hide();
  RunHandler([this] { FormDestroy(); });
  if (Form1 == this) Form1 = nullptr;
}

// Only the bubble moves: the animation runs or stands as it did.
void TForm1::BubbleToStart() { BubblePosition = 0; }

void TForm1::ShowQuantity(SurfaceQuantity quantity) {
  quantityActions_[static_cast<std::size_t>(quantity)]->setChecked(true);
}

void TForm1::ShowLegend(bool shown) { LegendAction->setChecked(shown); }

bool TForm1::LegendShown() const { return LegendAction->isChecked(); }

// Plotted at once from the picture shown; a field that fails leaves the
// plots empty until a frame succeeds, since the frame already says why.
void TForm1::ProfilesTriggered() {
  RunHandler([this] {
    if (profiles_ == nullptr) profiles_ = new ProfileWindow(this);
    profiles_->OpenBeside(*Panel1);
    try {
      profiles_->Follow(*this, presentedInputs_ ? presentedInputs_->bubblePosition : BubblePosition);
    } catch (const FieldError&) {
    }
  });
}

QImage TForm1::PresentedPicture() const { return PictureView::PresentedOn(*PanelViewPort); }

namespace {

QImage PictureToKeep(const QImage& picture) {
  if (picture.isNull()) throw std::runtime_error("There is no picture yet: none has been drawn");
  return picture;
}

// One local file, or an empty text for anything else.
QString DroppedFile(const QMimeData& data) {
  const QList<QUrl> urls = data.urls();
  return urls.size() == 1 && urls.front().isLocalFile() ? urls.front().toLocalFile() : QString();
}

}  // namespace

// The picture is the one shown when asked, whatever is drawn while the dialog is open.
void TForm1::SavePictureTriggered() {
  RunHandler([this] {
    const QImage picture = PictureToKeep(PresentedPicture());
    const QString path = WithPictureExtension(ChooseFile(this, FileDialog::SavePicture));
    if (path.isEmpty()) return;
    SavePictureSafely(path, picture);
    RememberFolder(path);
  });
}

void TForm1::CopyPictureTriggered() {
  RunHandler([this] { QGuiApplication::clipboard()->setImage(PictureToKeep(PresentedPicture())); });
}

// A folder whose file could be read is remembered, even when a line of it cannot be applied.
void TForm1::OpenSceneTriggered() {
  RunHandler([this] {
    const QString path = ChooseFile(this, FileDialog::OpenScene);
    if (path.isEmpty()) return;
    const std::vector<SceneSetting> scene = LoadSceneFile(path);
    RememberFolder(path);
    ApplyScene(scene);
  });
}

// The scene is the window as it stands when asked.
void TForm1::SaveSceneTriggered() {
  RunHandler([this] {
    const std::vector<SceneSetting> scene = ReadWindowScene(*this);
    const QString path = ChooseFile(this, FileDialog::SaveScene);
    if (path.isEmpty()) return;
    SaveSceneFile(path, scene);
    RememberFolder(path);
  });
}

// Starts recording the view at its size in device pixels, meant for the
// timer's rate; the same entry stops it and writes the file.
void TForm1::RecordVideoTriggered() {
  RunHandler([this] {
    if (recording_->Recording()) {
      recording_->Stop();
      return;
    }
    if (Device == nullptr) throw std::runtime_error("Cannot record a video: there is no OpenGL device to draw with");
    const QString path = ChooseFile(this, FileDialog::RecordVideo);
    if (path.isEmpty()) return;
    const int framesPerSecond = std::max(1, static_cast<int>(std::lround(1000.0 / std::max(Timer1->interval(), 1))));
    recording_->Start(path, QSize(PanelWidth(), PanelHeight()), framesPerSecond);
    RememberFolder(path);
  });
}

void TForm1::SmoothLinesTriggered() {
  RunHandler([this] { SetSmoothLineSamples(SmoothLinesAction->isChecked() ? kSmoothLineSamples : 0); });
}

// The device is made anew only for a change; a device that cannot be made
// leaves the one there is, and the menu as it was.
void TForm1::SetSmoothLineSamples(int samples) {
  samples = MultiSampleTypeFor(samples);
  const int previous = std::exchange(smoothLineSamples_, samples);
  SmoothLinesAction->setChecked(samples > 0);
  if (samples == previous || Device == nullptr) return;
  try {
    RecreateDevice(*this);
  } catch (...) {
    smoothLineSamples_ = previous;
    SmoothLinesAction->setChecked(previous > 0);
    throw;
  }
  // The new device may sit where a device released before it sat: the
  // picture shown is never taken for one it drew.
  presentedInputs_.reset();
}

void TForm1::OpenSceneFile(const QString& path, RuleFallback fallback) {
  RunHandler([&] {
    const std::vector<SceneSetting> scene = LoadSceneFile(path);
    if (fallback == RuleFallback::Fails) CheckEveryValueTaken(scene, DecimalSeparator(), path);
    ApplyScene(scene);
  });
}

void TForm1::ApplySettings(const QStringList& arguments, RuleFallback fallback) {
  RunHandler([&] {
    const std::vector<SceneSetting> settings = SettingsFromArguments(arguments);
    if (fallback == RuleFallback::Fails) CheckEveryValueTaken(settings, DecimalSeparator());
    ApplyScene(settings);
  });
}

// A time interval that does not convert is reported as when the user leaves
// the field; the file's step, applied last, stands.
void TForm1::ApplyScene(const std::vector<SceneSetting>& settings) {
  ApplyWindowScene(*this, settings);
  const auto setsInterval = [](const SceneSetting& setting) {
    return FindControl(setting.name) == Control::TimeIntervalValue;
  };
  if (std::any_of(settings.begin(), settings.end(), setsInterval)) CheckedTimeInterval();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// Opened once the drop is over: an error box must not hold up the drag.
void TForm1::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(*event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  QTimer::singleShot(0, this, [this, path] { OpenSceneFile(path); });
}

// A frame nobody can see costs most of a core and moves the bubble out of
// sight, so ticks pause as an animation in a hidden browser tab does. The
// widget reports showing, hiding and minimising; only its native window
// reports being unmapped or covered, and it exists from the first show on.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      if (QWindow* window = windowHandle()) window->installEventFilter(this);
      TickWhileSeen();
      break;
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::Expose:
      TickWhileSeen();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::CanBeSeen() const {
  const QWindow* window = windowHandle();
  return isVisible() && !isMinimized() && window != nullptr && window->isExposed();
}

// Expose comes again with every resize and uncovering; restarting a running
// timer there would put its next tick off.
void TForm1::TickWhileSeen() {
  if (!CanBeSeen()) Timer1->stop();
  else if (!Timer1->isActive()) Timer1->start();
}

void TForm1::FormCreate() {
  WriteMetricLabels();
  TimeStep = ParseFieldFloat(std::string(Design(Control::TimeIntervalValue).text), DecimalSeparator());  // its field's first text
  SetupDevice(*this);
}

// A recording still running is written, as if the user had stopped it.
void TForm1::FormDestroy() {
  if (recording_->Recording()) RunHandler([this] { recording_->Stop(); });
  ReleaseDevice();
}

void TForm1::Button2Click() {
  RunHandler([this] {
    if (help_ == nullptr) help_ = new HelpWindow(this);
    help_->OpenBeside(*Panel1);
  });
}

// Row by row, "g" then the row's digit and the column's.
void TForm1::WriteMetricLabels() {
  for (int row = 0; row < Metric->rowCount(); ++row) {
    for (int column = 0; column < Metric->columnCount(); ++column)
      Metric->setItem(row, column, new QTableWidgetItem(QStringLiteral("g%1%2").arg(row).arg(column)));
  }
}

void TForm1::Timer1Timer() {
  // Nothing is drawn behind an open error box, nor through a device that setup never made.
  if (ErrorBoxOpen() || Device == nullptr) return;
  RunHandler([this] {
    if (!ShowsTheCurrentPicture()) {
      if (!DrawFrame()) return;
      presentedInputs_ = tickInputs_;
      presentedDevice_ = Device;
      FollowPicture();
    }
    Label8->raise();
    AdvanceBubble(Button1->text().toStdString());
  });
  // Every tick adds a frame, drawn anew or not, so that the video keeps time.
  if (recording_->Recording()) RunHandler([this] { recording_->Tick(PresentedPicture()); });
}

// A still picture costs nothing: a tick draws only when something the frame
// reads has changed since the picture shown was drawn (the bubble moved, a
// slider, a field, a choice or the view's size changed) or the device is
// another; otherwise the picture shown is the one the frame would draw, and
// the tick goes on as if it had drawn it. The panel repaints itself from the
// picture it holds, so being uncovered or exposed needs no frame. A failed
// frame presents nothing, so it is tried again on the next tick, as always.
bool TForm1::ShowsTheCurrentPicture() {
  ReadFrameInputs(*this, BubblePosition, tickInputs_);
  tickInputs_.legend = LegendShown();
  return presentedInputs_ && presentedDevice_ == Device && *presentedInputs_ == tickInputs_;
}

// A failed frame leaves the bubble where it is. Its error is shown once and
// again only after a frame has succeeded or the message has changed; a field
// the user is still typing into fails silently until they commit it.
bool TForm1::DrawFrame() {
  FrameReport report;
  try {
    report = RenderFrame(*Device, DisplayMode, BubblePosition, *this, frameClock);
  } catch (const FieldError& error) {
    QLineEdit* field = Field(error.Field());
    if (fieldEditing_->BeingTyped(*field)) return false;
    fieldEditing_->Mark(*field);
    if (tickErrors_.ShouldShow(error.what())) ReportFieldError(*field, error.what());
    return false;
  } catch (const std::exception& error) {
    if (tickErrors_.ShouldShow(error.what())) throw;
    return false;
  }
  tickErrors_.ShowNextFailure();  // the frame succeeded
  if (LegendShown()) PaintLegendOnView();
  TellBeamCut(report.beamSegmentsLeftOut);
  return true;
}

// Over the picture just presented, so that saving or copying it keeps the
// legend too; at the screen's scale, as the picture has the panel's device pixels.
void TForm1::PaintLegendOnView() {
  const QuantityLegend legend = ReadQuantityLegend(*this, BubblePosition);
  const qreal scale = PanelViewPort->devicePixelRatioF();
  PictureView::PaintOver(*PanelViewPort, [&](QImage& picture) { PaintLegend(picture, legend, scale); });
}

// The numbers that follow the picture: the value under a pointer that stands
// still, and the profiles while their window is open. Before the bubble moves on.
void TForm1::FollowPicture() {
  readout_->Refresh();
  if (profiles_ != nullptr && profiles_->isVisible()) profiles_->Follow(*this, BubblePosition);
}

// For the picture shown: the bubble where it was drawn, not where the
// animation has moved it since.
std::optional<std::string> TForm1::TextUnderPointer(QPointF devicePixels) const {
  const Extended bubble = presentedInputs_ ? presentedInputs_->bubblePosition : BubblePosition;
  const std::optional<PointedValue> pointed =
      ValueUnderPointer(*this, DisplayMode, bubble, devicePixels.x(), devicePixels.y());
  if (!pointed) return std::nullopt;
  return PointedValueText(*pointed, Quantity(), DecimalSeparator());
}

// A beam drawn in part is said once, and again only after a frame has drawn
// it whole; the frame itself is complete, so the animation goes on.
void TForm1::TellBeamCut(std::int64_t leftOut) {
  const bool told = std::exchange(beamCutTold_, leftOut > 0);
  if (leftOut > 0 && !told) ShowError(BeamCutMessage(leftOut));
}

// The box names the text; once it is closed, the field it came from is shown
// with its text selected, so that typing replaces it.
void TForm1::ReportFieldError(QLineEdit& field, const std::string& message) {
  if (ErrorBoxOpen()) return;
  fieldEditing_->Mark(field);
  ShowError(message);
  FieldEditing::Told(field);
  for (int page = 0; page < OptionsPages->count(); ++page)
    if (OptionsPages->widget(page)->isAncestorOf(&field)) OptionsPages->setCurrentIndex(page);
  field.setFocus(Qt::OtherFocusReason);
  field.selectAll();
}

void TForm1::Button1Click() {
  RunHandler([this] {
    const std::string caption = Button1->text().toStdString();
    const std::string_view toggled = ToggledCaption(caption);
    Button1->setText(QString::fromUtf8(toggled.data(), static_cast<qsizetype>(toggled.size())));
  });
}

// Follows the field keystroke by keystroke; an unfinished text such as "-"
// leaves the step as it was and is reported only when the user is done.
void TForm1::TimeIntervalValueChange() {
  RunHandler([this] {
    const std::optional<Extended> step = TryParseFieldFloat(TimeIntervalValue->text().toStdString(), DecimalSeparator());
    if (step) TimeStep = *step;
  });
}

void TForm1::TimeIntervalValueExit() {
  if (const std::optional<Extended> step = CheckedTimeInterval()) TimeStep = *step;
}

// The step the time interval's text gives; a text that does not convert is
// reported, leading back to the field, and gives nothing.
std::optional<Extended> TForm1::CheckedTimeInterval() {
  try {
    return ParseFieldFloat(TimeIntervalValue->text().toStdString(), DecimalSeparator());
  } catch (const std::exception& error) {
    ReportFieldError(*TimeIntervalValue, error.what());
    return std::nullopt;
  }
}

void TForm1::ScrollBar1Change() { SliderWritesField(*ScrollBar1, *VerticalAngleValue); }
void TForm1::ScrollBar2Change() { SliderWritesField(*ScrollBar2, *HorizontalAngleValue); }
void TForm1::ScrollBar3Change() { SliderWritesField(*ScrollBar3, *ZoomValue); }

void TForm1::VerticalAngleValueChange() { ApplyFieldRule(Control::VerticalAngleValue); }
void TForm1::HorizontalAngleValueChange() { ApplyFieldRule(Control::HorizontalAngleValue); }
void TForm1::ZoomValueChange() { ApplyFieldRule(Control::ZoomValue); }

// The frame converts the text again, so nothing but the check is done here;
// one end of a range is never compared with the other.
void TForm1::RangeXMinusChange() { ApplyFieldRule(Control::RangeXMinus); }
void TForm1::RangeXPlusChange() { ApplyFieldRule(Control::RangeXPlus); }
void TForm1::RangeYMinusChange() { ApplyFieldRule(Control::RangeYMinus); }
void TForm1::RangeYPlusChange() { ApplyFieldRule(Control::RangeYPlus); }
void TForm1::AlphaPhotonChange() { ApplyFieldRule(Control::AlphaPhoton); }
void TForm1::BetaPhotonChange() { ApplyFieldRule(Control::BetaPhoton); }

// A validated field's rule waits while the user's own edit has left a text
// that is on its way to a number; it runs on the text as it stands when they commit.
void TForm1::ApplyFieldRule(Control control) {
  const ControlDesign& design = Design(control);
  auto& field = *Built<QLineEdit>(control);
  if (fieldEditing_->WaitsForMore(field)) return;
  if (design.rule == FieldRule::MovesSlider) {
    FieldMovesSlider(field, *Built<QScrollBar>(*design.slider), DefaultFieldText(control));
  } else {
    KeepFieldWithin(field, DefaultFieldText(control), design.range);
  }
}

// Two separate tests, the first metric's and then the second's: switching the
// radio buttons alone leaves gij as it is until the next selection.
void TForm1::MetricSelectCell(int column, int row) {
  RunHandler([&] {
    if (AlcubierreMetric->isChecked()) ShowFormula(gij, MetricFormula(WarpMetric::Alcubierre, row, column));
    if (OVRAZESMetric->isChecked()) ShowFormula(gij, MetricFormula(WarpMetric::OVRAZES, row, column));
  });
}
