/*
 * Holds the window's whole design as one constexpr table indexed by Control. Small helper
 * functions fill in the fields each kind of control needs. The lookups by name, frame field, frame
 * slider or frame choice are linear scans that cast the found index back to Control. They
 * therefore depend on the table following the enum's order, one entry per control. The two scene
 * numbers belong to no control, so they live in a separate name list indexed by SceneNumber.
 */
#include "app/WindowDesign.h"

#include <array>

namespace {

using enum Control;
using enum ControlKind;

// Width of the control panel. The window's width and the view panel's left edge are both derived
// from it, so the view starts at x = 185.
constexpr int kPanel1Width = 185;
// Each view slider and its edit field share one of these ranges, so both keep the same bounds.
constexpr IntegerRange kVerticalAngles{-180, 180};
constexpr IntegerRange kHorizontalAngles{0, 360};
constexpr IntegerRange kZooms{1, 100};
constexpr IntegerRange kBeamAngles{-180, 180};

// A frame field with no rule of its own: a scene holds its text.
constexpr ControlDesign FrameEdit(std::string_view name, Control page, ControlPlace place, std::string_view text,
                                  FrameField field) {
  // Rule and range stay at None and kAnyInteger, so the field keeps whatever text it is given.
  return {.name = name, .kind = Edit, .parent = page, .place = place, .text = text, .frameField = field,
          .scene = SceneKind::Text};
}

// A field a frame does not read: a scene holds its text.
constexpr ControlDesign PlainEdit(std::string_view name, Control page, ControlPlace place, std::string_view text) {
  // Has no frameField, so FindFrameField returns nullopt for these names and frames do not read
  // them.
  return {.name = name, .kind = Edit, .parent = page, .place = place, .text = text, .scene = SceneKind::Text};
}

// A range end: read by frames, back to its default unless a whole number.
constexpr ControlDesign RangeEdit(std::string_view name, ControlPlace place, std::string_view text,
                                  FrameField field) {
  // The range stays kAnyInteger, so KeepsInRange here only requires a whole number. These fields
  // are always on the Graph Controls page.
  return {.name = name, .kind = Edit, .parent = TabSheet2, .place = place, .text = text,
          .rule = FieldRule::KeepsInRange, .frameField = field, .scene = SceneKind::Text, .quantity = "a range end"};
}

constexpr ControlDesign BeamAngleEdit(std::string_view name, ControlPlace place, std::string_view text,
                                      FrameField field) {
  // Alpha and beta share kBeamAngles, so a text such as 200, outside -180 to 180, brings the
  // default back.
  return {.name = name, .kind = Edit, .parent = TabSheet4, .place = place, .text = text, .range = kBeamAngles,
          .rule = FieldRule::KeepsInRange, .frameField = field, .scene = SceneKind::Text, .quantity = "the angle"};
}

// A view slider and the field beside it follow each other.
constexpr ControlDesign ViewSlider(std::string_view name, ControlPlace place, int position, IntegerRange range,
                                  Control field, FrameSlider read, std::string_view quantity) {
  // `field` names the edit beside the slider, and that edit's ViewEdit names this slider, linking
  // the two both ways. Only the slider carries frameSlider.
  return {.name = name, .kind = ScrollBar, .parent = TabSheet1, .place = place, .position = position,
          .range = range, .slider = field, .frameSlider = read, .scene = SceneKind::Slider, .quantity = quantity};
}

constexpr ControlDesign ViewEdit(std::string_view name, ControlPlace place, std::string_view text,
                                IntegerRange range, Control slider, std::string_view quantity) {
  // Has no frameField: frames read this value through the slider the field moves.
  return {.name = name, .kind = Edit, .parent = TabSheet1, .place = place, .text = text, .range = range,
          .rule = FieldRule::MovesSlider, .slider = slider, .scene = SceneKind::Text, .quantity = quantity};
}

constexpr ControlDesign Caption(std::string_view name, Control page, int left, int top, std::string_view caption) {
  // A width and height of 0 let the label size itself to its caption.
  return {.name = name, .kind = ControlKind::Label, .parent = page, .place = {left, top, 0, 0}, .text = caption};
}

constexpr ControlDesign Tab(std::string_view name, std::string_view caption) {
  // Pages get an empty place because the page control lays them out. Their text is the tab's
  // caption.
  return {.name = name, .kind = ControlKind::Page, .parent = OptionsPages, .place = {}, .text = caption};
}

constexpr ControlDesign Radio(std::string_view name, Control page, ControlPlace place, std::string_view caption,
                              bool chosen) {
  // Position 1 marks the button chosen at start, which DefaultChosen reads back.
  return {.name = name, .kind = RadioButton, .parent = page, .place = place, .text = caption,
          .position = chosen ? 1 : 0, .scene = SceneKind::Choice};
}

// The radio button a frame reads: whether the scene is drawn as the ship sees it.
constexpr ControlDesign FrameRadio(std::string_view name, ControlPlace place, std::string_view caption,
                                   FrameChoice choice) {
  // Always on the Animation page and never chosen at start, so DefaultChosen for its choice is
  // false.
  ControlDesign design = Radio(name, TabSheet5, place, caption, false);
  design.frameChoice = choice;
  return design;
}

constexpr ControlDesign Group(std::string_view name, Control page, ControlPlace place, std::string_view caption) {
  // Has no scene kind, so scene files and the command line do not hold groups.
  return {.name = name, .kind = RadioGroup, .parent = page, .place = place, .text = caption};
}

// In the order of Control.
constexpr std::array<ControlDesign, kControlCount> kDesign{{
    {.name = "Form1", .kind = Window, .parent = Form1,
     .place = {200, 184, kPanel1Width + kDesignViewWidth, kDesignViewHeight}, .text = kApplicationTitle},
    {.name = "Panel1", .kind = Panel, .parent = Form1, .place = {0, 0, kPanel1Width, kDesignViewHeight}},
    {.name = "Button2", .kind = Button, .parent = Panel1, .place = {8, 424, 171, 25}, .text = "Help!"},
    {.name = "OptionsPages", .kind = PageControl, .parent = Panel1, .place = {0, 0, 185, 417}},

    Tab("TabSheet1", "View"),
    ViewSlider("ScrollBar1", {0, 24, 121, 16}, 120, kVerticalAngles, VerticalAngleValue, FrameSlider::VerticalAngle,
               "the vertical angle"),
    ViewSlider("ScrollBar2", {0, 64, 121, 16}, 240, kHorizontalAngles, HorizontalAngleValue,
               FrameSlider::HorizontalAngle, "the horizontal angle"),
    ViewSlider("ScrollBar3", {0, 104, 121, 16}, 36, kZooms, ZoomValue, FrameSlider::Zoom, "the zoom"),
    ViewEdit("VerticalAngleValue", {128, 24, 41, 21}, "120", kVerticalAngles, ScrollBar1, "the vertical angle"),
    ViewEdit("HorizontalAngleValue", {128, 64, 41, 21}, "240", kHorizontalAngles, ScrollBar2, "the horizontal angle"),
    ViewEdit("ZoomValue", {128, 104, 41, 21}, "36", kZooms, ScrollBar3, "the zoom"),
    FrameEdit("XCamera", TabSheet1, {40, 168, 121, 21}, "0", FrameField::XCamera),
    FrameEdit("YCamera", TabSheet1, {40, 192, 121, 21}, "0", FrameField::YCamera),
    FrameEdit("ZCamera", TabSheet1, {40, 216, 121, 21}, "0", FrameField::ZCamera),
    Caption("VerticalAngle", TabSheet1, 0, 8, "Vertical Angle"),
    Caption("HorizontalAngle", TabSheet1, 0, 48, "Horizontal Angle"),
    Caption("Zoom", TabSheet1, 0, 88, "Zoom"),
    Caption("CameraLabel", TabSheet1, 8, 152, "Camera Placement"),
    Caption("XCam", TabSheet1, 16, 168, "X:"),
    Caption("YCam", TabSheet1, 16, 192, "Y:"),
    Caption("ZCam", TabSheet1, 16, 216, "Z:"),

    Tab("TabSheet2", "Graph Controls"),
    RangeEdit("RangeXMinus", {0, 24, 85, 21}, "-150", FrameField::RangeXMinus),
    RangeEdit("RangeXPlus", {88, 24, 85, 21}, "150", FrameField::RangeXPlus),
    RangeEdit("RangeYMinus", {0, 64, 85, 21}, "-150", FrameField::RangeYMinus),
    RangeEdit("RangeYPlus", {88, 64, 85, 21}, "150", FrameField::RangeYPlus),
    FrameEdit("XStep", TabSheet2, {0, 104, 85, 21}, "100", FrameField::XStep),
    FrameEdit("YStep", TabSheet2, {88, 104, 85, 21}, "100", FrameField::YStep),
    Caption("XRange", TabSheet2, 8, 8, "X Range"),
    Caption("YRange", TabSheet2, 8, 48, "Y Range"),
    Caption("XStepLabel", TabSheet2, 8, 88, "X Step"),
    Caption("YStepLabel", TabSheet2, 96, 88, "Y Step"),

    Tab("TabSheet3", "Metric "),
    {.name = "Metric", .kind = Grid, .parent = TabSheet3, .place = {9, 17, 128, 108}},
    {.name = "gij", .kind = Edit, .parent = TabSheet3, .place = {9, 128, 128, 21}, .text = "1-Vs^2*f(rs)^2",
     .readOnly = true},
    Group("MetricChoose", TabSheet3, {8, 160, 153, 217}, "Choose Warp Metric"),
    Radio("AlcubierreMetric", TabSheet3, {24, 184, 129, 17}, "Alcubierre NT Metric", true),
    Radio("OVRAZESMetric", TabSheet3, {24, 208, 113, 17}, "OVRA ZE-S Metric", false),
    Caption("MetricLabel", TabSheet3, 8, 0, "Metric:"),

    Tab("TabSheet4", "Laser Beam"),
    FrameEdit("XPhoton", TabSheet4, {8, 32, 49, 21}, "0", FrameField::XPhoton),
    FrameEdit("YPhoton", TabSheet4, {64, 32, 49, 21}, "0", FrameField::YPhoton),
    FrameEdit("ZPhoton", TabSheet4, {120, 32, 57, 21}, "0", FrameField::ZPhoton),
    BeamAngleEdit("AlphaPhoton", {8, 72, 81, 21}, "30", FrameField::AlphaPhoton),
    BeamAngleEdit("BetaPhoton", {96, 72, 81, 21}, "0", FrameField::BetaPhoton),
    Caption("LaserBeamLabel", TabSheet4, 8, 0, "Laser Beam Starting Point"),
    Caption("XLaserLabel", TabSheet4, 16, 16, "X:"),
    Caption("YLaserLabel", TabSheet4, 72, 16, "Y:"),
    Caption("ZLaserLabel", TabSheet4, 128, 16, "Z:"),
    Caption("AlphaAngleLabel", TabSheet4, 8, 56, "Alpha Angle"),
    Caption("BetaAngleLabel", TabSheet4, 96, 56, "Beta Angle"),

    Tab("TabSheet5", "Animation"),
    {.name = "Button1", .kind = Button, .parent = TabSheet5, .place = {8, 8, 129, 25}, .text = kDrawGraphCaption},
    PlainEdit("TimeIntervalValue", TabSheet5, {8, 88, 65, 21}, "2"),
    Group("Frame", TabSheet5, {8, 120, 161, 65}, "Frame"),
    FrameRadio("ShipFrame", {24, 136, 113, 17}, "Ship Frame", FrameChoice::ShipFrame),
    Radio("RemoteFrame", TabSheet5, {24, 160, 113, 17}, "Remote Frame", false),
    Caption("Label8", TabSheet5, 144, 40, "FPS"),
    Caption("TimeIntervalLabel", TabSheet5, 8, 72, "Time Interval"),

    Tab("TabSheet6", "Metric Values"),
    FrameEdit("VsValue", TabSheet6, {8, 16, 113, 21}, "1", FrameField::VsValue),
    PlainEdit("RhoValue", TabSheet6, {8, 56, 113, 21}, "0.1"),
    FrameEdit("WarpRadiusValue", TabSheet6, {8, 96, 113, 21}, "50", FrameField::WarpRadiusValue),
    PlainEdit("DuvizavireValue", TabSheet6, {8, 136, 113, 21}, "-5"),
    PlainEdit("Shield1Radius", TabSheet6, {8, 176, 113, 21}, "40"),
    PlainEdit("Shield2Radius", TabSheet6, {8, 216, 113, 21}, "30"),
    PlainEdit("Shield3Radius", TabSheet6, {8, 256, 113, 21}, "20"),
    FrameEdit("R2Value", TabSheet6, {8, 296, 113, 21}, "102", FrameField::R2Value),
    Caption("SpeedLabel", TabSheet6, 8, 0, "Warp Bubble Speed Vs"),
    Caption("RhoLabel", TabSheet6, 8, 40, "Rho Value"),
    Caption("WarpRadiusLabel", TabSheet6, 8, 80, "Warp Bubble Radius"),
    Caption("NLabel", TabSheet6, 8, 120, "Duvizavire Parameter"),
    Caption("Shield1RadiusLabel", TabSheet6, 8, 160, "Shield 1 Radius"),
    Caption("Shield2RadiusLabel", TabSheet6, 8, 200, "Shield 2 Radius"),
    Caption("Shield3RadiusLabel", TabSheet6, 8, 240, "Shield 3 Radius"),
    Caption("R2Label", TabSheet6, 8, 280, "2*(R+1) Parameter"),

    {.name = "PanelViewPort", .kind = ViewPanel, .parent = Form1,
     .place = {kPanel1Width, 0, kDesignViewWidth, kDesignViewHeight}, .text = "PanelViewPort"},
}};

// Indexed by SceneNumber, with Position as 0 and Step as 1, so this order must match the enum.
constexpr std::array<std::string_view, 2> kSceneNumbers{"BubblePosition", "TimeStep"};

}  // namespace

// Direct indexing, valid because Index(control) is the control's position in the table.
const ControlDesign& Design(Control control) { return kDesign[Index(control)]; }

std::span<const ControlDesign> WindowDesign() { return kDesign; }

// Exact, case-sensitive comparison against design names. The first match wins, and its index is
// cast back to Control.
std::optional<Control> FindControl(std::string_view name) {
  for (std::size_t i = 0; i < kDesign.size(); ++i)
    if (kDesign[i].name == name) return static_cast<Control>(i);
  return std::nullopt;
}

Control ControlOf(FrameField field) {
  // Returns the first entry whose frameField equals `field`. The value after the loop is returned
  // only when no entry carries it.
  for (std::size_t i = 0; i < kDesign.size(); ++i)
    if (kDesign[i].frameField == field) return static_cast<Control>(i);
  return XStep;  // every field is in the table
}

Control ControlOf(FrameSlider slider) {
  // Same scan as for fields, matching frameSlider.
  for (std::size_t i = 0; i < kDesign.size(); ++i)
    if (kDesign[i].frameSlider == slider) return static_cast<Control>(i);
  return ScrollBar3;  // every slider is in the table
}

Control ControlOf(FrameChoice choice) {
  // Same scan, matching frameChoice.
  for (std::size_t i = 0; i < kDesign.size(); ++i)
    if (kDesign[i].frameChoice == choice) return static_cast<Control>(i);
  return ShipFrame;  // every radio button a frame reads is in the table
}

std::optional<FrameField> FindFrameField(std::string_view name) {
  const std::optional<Control> control = FindControl(name);
  // A name that exists but belongs to a control frames do not read, such as a caption, also gives
  // nullopt, because that design's frameField is empty.
  return control ? Design(*control).frameField : std::nullopt;
}

std::optional<FrameSlider> FindFrameSlider(std::string_view name) {
  const std::optional<Control> control = FindControl(name);
  return control ? Design(*control).frameSlider : std::nullopt;
}

std::optional<FrameChoice> FindFrameChoice(std::string_view name) {
  const std::optional<Control> control = FindControl(name);
  return control ? Design(*control).frameChoice : std::nullopt;
}

std::string_view ControlName(FrameField field) { return Design(ControlOf(field)).name; }
std::string_view ControlName(FrameSlider slider) { return Design(ControlOf(slider)).name; }
std::string_view DefaultText(FrameField field) { return Design(ControlOf(field)).text; }
int DefaultPosition(FrameSlider slider) { return Design(ControlOf(slider)).position; }
// True only for a radio button designed with position 1.
bool DefaultChosen(FrameChoice choice) { return Design(ControlOf(choice)).position != 0; }

// Fixed names for the two scene settings that no control holds.
std::string_view SceneQuantityName() { return "SurfaceQuantity"; }
std::string_view SceneSmoothLinesName() { return "SmoothLines"; }

std::string_view SceneNumberName(SceneNumber number) { return kSceneNumbers[static_cast<std::size_t>(number)]; }

// Linear search over the two names; an unknown name gives nullopt.
std::optional<SceneNumber> FindSceneNumber(std::string_view name) {
  for (std::size_t i = 0; i < kSceneNumbers.size(); ++i)
    if (kSceneNumbers[i] == name) return static_cast<SceneNumber>(i);
  return std::nullopt;
}
