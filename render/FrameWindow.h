#pragma once
// What a frame reads from the main window and writes back to it. The window
// implements this; the tests and tools use ControlSnapshot. Every call reads
// the control anew: nothing is cached between frames.

#include <string>

#include "render/SurfaceQuantity.h"

// The view sliders a frame reads (ScrollBar1, ScrollBar2 and ScrollBar3 in the window).
enum class FrameSlider { VerticalAngle, HorizontalAngle, Zoom };

enum class FrameField {
  XCamera, YCamera, ZCamera,
  XPhoton, YPhoton, ZPhoton, AlphaPhoton, BetaPhoton,
  RangeXMinus, RangeXPlus, RangeYMinus, RangeYPlus, XStep, YStep,
  VsValue, WarpRadiusValue, R2Value,  // the bubble's speed, radius and shape exponent
};

// The radio buttons a frame reads: whether the scene is drawn as the ship sees it.
enum class FrameChoice { ShipFrame };

// How many of each there are, from the last of each: a new one counts at once.
inline constexpr int kFrameSliderCount = static_cast<int>(FrameSlider::Zoom) + 1;
inline constexpr int kFrameFieldCount = static_cast<int>(FrameField::R2Value) + 1;
inline constexpr int kFrameChoiceCount = static_cast<int>(FrameChoice::ShipFrame) + 1;

class FrameWindow {
 public:
  virtual int SliderPosition(FrameSlider slider) const = 0;
  virtual std::string FieldText(FrameField field) const = 0;  // UTF-8
  virtual bool Chosen(FrameChoice choice) const = 0;
  virtual SurfaceQuantity Quantity() const = 0;               // what the surface's heights show
  virtual int PanelWidth() const = 0;                         // PanelViewPort in pixels
  virtual int PanelHeight() const = 0;
  virtual std::string DecimalSeparator() const = 0;           // the user's locale, UTF-8
  virtual void SetFrameRateCaption(const std::string& caption) = 0;  // Label8

 protected:
  ~FrameWindow() = default;
};
