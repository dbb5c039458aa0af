/*
 * Builds one frame from text arguments and returns its recorded device calls as text. Each
 * argument is applied to a Setup, which holds the window snapshot, the display mode, the bubble
 * position and the surface stage. RenderFrame then runs once on a RecordingDevice, with a clock
 * that advances 10 ms per read. The result has status 2 if an argument cannot be applied, in which
 * case nothing is rendered. It has status 1 if RenderFrame throws, and 0 otherwise. In both of
 * these cases every recorded call is printed, one per line, followed by a final beam, caption or
 * error line.
 */
#include "FrameDump.h"

#include <memory>
#include <optional>

#include "app/SceneFile.h"
#include "d3d/RecordingDevice.h"
#include "render/ControlSnapshot.h"
#include "render/ParseFieldInteger.h"
#include "render/ReferenceSurface.h"
#include "render/RenderFrame.h"

namespace {

// Every frame takes 10 ms, so the caption is always "1E2 FPS".
class TenMillisecondClock final : public FrameClock {
 public:
  // Returns 0, 10, 20, … on successive reads.
  double NowMilliseconds() override {
    const double now = next_;
    next_ += 10;
    return now;
  }

 private:
  double next_ = 0;
};

// Defaults: a 1024 × 768 display, the bubble at 0, and the program's surface, which "--reference"
// replaces.
struct Setup {
  ControlSnapshot window;
  D3DDISPLAYMODE displayMode{1024, 768, 60, D3DFMT_X8R8G8B8};
  Extended bubblePosition = 0;
  SurfaceStage surface = DrawSurfaceGrid;
};

// Names are tried in a fixed order: bubble position, surface quantity, window field, then names
// that take a whole number. A name matching an earlier kind never reaches a later one.
bool Apply(Setup& setup, const std::string& name, const std::string& value) {
  if (FindSceneNumber(name) == SceneNumber::Position) {  // as a scene or the program's command line reads it
    const std::optional<Extended> position = ParseNumberText(value);
    if (position) setup.bubblePosition = *position;
    return position.has_value();
  }
  if (name == SceneQuantityName()) {
    const std::optional<SurfaceQuantity> quantity = FindSurfaceQuantity(value);
    if (quantity) setup.window.quantity = *quantity;
    return quantity.has_value();
  }
  // The field's text is stored unparsed. A bad value such as XCamera=abc is therefore accepted
  // here and only fails inside RenderFrame, with status 1.
  if (const auto field = FindFrameField(name)) {
    setup.window.SetField(*field, value);
    return true;
  }
  const auto number = TryParseFieldInteger(value);
  if (!number) return false;
  // Every remaining name needs an integer value. A choice accepts only 0 or 1; other numbers fall
  // through the later branches and end in false.
  if (const auto slider = FindFrameSlider(name)) setup.window.SetSlider(*slider, *number);
  else if (const auto choice = FindFrameChoice(name); choice && (*number == 0 || *number == 1))
    setup.window.SetChosen(*choice, *number == 1);
  else if (name == "PanelWidth") setup.window.panelWidth = *number;
  else if (name == "PanelHeight") setup.window.panelHeight = *number;
  else if (name == "DisplayWidth") setup.displayMode.Width = static_cast<UINT>(*number);
  else if (name == "DisplayHeight") setup.displayMode.Height = static_cast<UINT>(*number);
  else return false;
  return true;
}

// The argument is split at the first '=', so any later '=' stays in the value. An argument without
// '=' is rejected.
bool ApplyArgument(Setup& setup, const std::string& argument) {
  if (argument == "--reference") {
    setup.surface = DrawSurfaceGridReference;
    return true;
  }
  const auto equals = argument.find('=');
  return equals != std::string::npos && Apply(setup, argument.substr(0, equals), argument.substr(equals + 1));
}

}  // namespace

FrameDumpResult DumpFrame(const std::vector<std::string>& arguments) {
  Setup setup;
  for (const std::string& argument : arguments)
    if (!ApplyArgument(setup, argument))
      return {"cannot apply '" + argument +
                  "' (--reference, or NAME=VALUE where NAME is a field or slider of the window, BubblePosition, "
                  "PanelWidth, PanelHeight, DisplayWidth or DisplayHeight; sliders and the last four take a "
                  "whole number)\n",
              2};
  auto log = std::make_shared<DeviceLog>();
  RecordingDevice device(log);
  TenMillisecondClock clock;
  FrameDumpResult result;
  std::string last;
  try {
    const FrameReport report =
        RenderFrame(device, setup.displayMode, setup.bubblePosition, setup.window, clock, setup.surface);
    // The beam line appears only when at least one segment was left out.
    if (report.beamSegmentsLeftOut > 0) last = "beam: " + std::to_string(report.beamSegmentsLeftOut) + " left out\n";
    last += "caption: " + setup.window.caption;
  } catch (const std::exception& error) {
    last = std::string("error: ") + error.what();
    result.status = 1;
  }
  // Calls recorded before an exception are still printed, ahead of the error line.
  for (const DeviceCall& call : *log) result.text += FormatDeviceCall(call) + '\n';
  result.text += last + '\n';
  return result;
}
