#pragma once
// The main window's design in one table: every control with its name, kind,
// parent, place, initial text or position, the rule its text follows, what
// frames read from it and how a scene file holds it. The window is built
// from it, the frame snapshot and framedump take their names and defaults
// from it, and scene files and the command line list their names from it.
// Plain C++: no Qt.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "anim/AnimationClock.h"
#include "render/FrameWindow.h"

// Every control of the window, in the order of the table: the window and
// its panel, then page by page each page's controls in focus order (labels
// last), then the view panel. The names are the controls' design names.
enum class Control {
  Form1, Panel1, Button2, OptionsPages,
  TabSheet1, ScrollBar1, ScrollBar2, ScrollBar3, VerticalAngleValue, HorizontalAngleValue, ZoomValue,
  XCamera, YCamera, ZCamera, VerticalAngle, HorizontalAngle, Zoom, CameraLabel, XCam, YCam, ZCam,
  TabSheet2, RangeXMinus, RangeXPlus, RangeYMinus, RangeYPlus, XStep, YStep, XRange, YRange, XStepLabel, YStepLabel,
  TabSheet3, Metric, gij, MetricChoose, AlcubierreMetric, OVRAZESMetric, MetricLabel,
  TabSheet4, XPhoton, YPhoton, ZPhoton, AlphaPhoton, BetaPhoton, LaserBeamLabel, XLaserLabel, YLaserLabel,
  ZLaserLabel, AlphaAngleLabel, BetaAngleLabel,
  TabSheet5, Button1, TimeIntervalValue, Frame, ShipFrame, RemoteFrame, Label8, TimeIntervalLabel,
  TabSheet6, VsValue, RhoValue, WarpRadiusValue, DuvizavireValue, Shield1Radius, Shield2Radius, Shield3Radius,
  R2Value, SpeedLabel, RhoLabel, WarpRadiusLabel, NLabel, Shield1RadiusLabel, Shield2RadiusLabel,
  Shield3RadiusLabel, R2Label,
  PanelViewPort,
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::PanelViewPort) + 1;

enum class ControlKind {
  Window,       // the main window itself
  Panel,        // a raised panel that holds others
  ViewPanel,    // the black panel the pictures are shown on
  PageControl,  // the option pages
  Page,         // one option page; its text is its tab's caption
  Button,
  Edit,         // a one-line edit field
  Label,        // sizes itself to its text
  ScrollBar,    // horizontal
  Grid,         // the metric grid
  RadioGroup,   // a captioned frame around radio buttons, with no items of its own
  RadioButton,  // excludes the other radio buttons of its page
};

// How a scene file and the command line hold a setting.
enum class SceneKind {
  Text,    // an edit field: any UTF-8 text on one line
  Slider,  // a scroll bar: a whole number, as a field reads one
  Choice,  // a radio button: 1 chosen, 0 not
  Number,  // BubblePosition or TimeStep: an extended float
  Quantity,  // SurfaceQuantity: the name of what the surface shows
  Samples,   // SmoothLines: samples per pixel, 0 for plain lines
};

struct IntegerRange {
  std::int32_t lowest, highest;
  bool operator==(const IntegerRange&) const = default;
};
inline constexpr IntegerRange kAnyInteger{std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};

// What a field does with a new text.
enum class FieldRule {
  None,          // keeps any text
  MovesSlider,   // a whole number moves its slider there (clamped); anything else brings the default back
  KeepsInRange,  // anything but a whole number within the range brings the default back
};

struct ControlPlace {
  int left, top, width, height;  // within the parent; a label's width and height are 0: it sizes itself
};

struct ControlDesign {
  std::string_view name{};
  ControlKind kind{};
  Control parent{};                   // the window for itself
  ControlPlace place{};
  std::string_view text{};            // initial text or caption; empty for none
  int position = 0;                   // a scroll bar's initial position; 1 for a radio button chosen at start
  IntegerRange range = kAnyInteger;   // a scroll bar's, or the whole numbers a field's rule keeps
  FieldRule rule = FieldRule::None;
  std::optional<Control> slider{};    // the scroll bar a view field moves, or that moves it
  std::optional<FrameField> frameField{};    // read by every frame as this field
  std::optional<FrameSlider> frameSlider{};  // read by every frame as this slider
  std::optional<FrameChoice> frameChoice{};  // read by every frame as this radio button
  std::optional<SceneKind> scene{};   // held by scene files and the command line
  std::string_view quantity{};        // what a rule's message calls the value ("the angle")
  bool readOnly = false;              // an edit field that only shows a text
};

const ControlDesign& Design(Control control);
std::span<const ControlDesign> WindowDesign();
std::optional<Control> FindControl(std::string_view name);
constexpr std::size_t Index(Control control) { return static_cast<std::size_t>(control); }

// The control a frame reads as this field or slider.
Control ControlOf(FrameField field);
Control ControlOf(FrameSlider slider);
Control ControlOf(FrameChoice choice);
std::optional<FrameField> FindFrameField(std::string_view name);
std::optional<FrameSlider> FindFrameSlider(std::string_view name);
std::optional<FrameChoice> FindFrameChoice(std::string_view name);

// The design name and initial content of what frames read.
std::string_view ControlName(FrameField field);
std::string_view ControlName(FrameSlider slider);
std::string_view DefaultText(FrameField field);
int DefaultPosition(FrameSlider slider);
bool DefaultChosen(FrameChoice choice);

// The two numbers a scene holds besides the controls: BubblePosition and TimeStep.
enum class SceneNumber { Position, Step };
std::string_view SceneNumberName(SceneNumber number);
std::optional<SceneNumber> FindSceneNumber(std::string_view name);
// The name a scene gives to what the surface shows, which no control holds.
std::string_view SceneQuantityName();
// The name a scene gives to smooth lines' samples per pixel.
std::string_view SceneSmoothLinesName();

// The application's title and the main window's caption.
inline constexpr char kApplicationTitle[] = "Tessaran";

// The view panel's size as designed, in pixels: what frames and pictures
// are drawn at unless told otherwise.
inline constexpr int kDesignViewWidth = 503;
inline constexpr int kDesignViewHeight = 453;
