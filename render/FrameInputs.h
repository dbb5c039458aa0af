#pragma once
// Everything a frame reads, as it stood for one frame: the sliders, the
// fields' texts, the choices, what the surface shows, the view panel's size,
// the decimal separator and the bubble's position, and whether the legend is
// painted over it. Two frames with equal inputs draw the same picture, so a
// window that has presented one need not draw the other.

#include <array>
#include <string>

#include "render/FloatingPoint.h"
#include "render/FrameWindow.h"

struct FrameInputs {
  std::array<int, kFrameSliderCount> sliders{};
  std::array<std::string, kFrameFieldCount> fields;
  std::array<bool, kFrameChoiceCount> choices{};
  SurfaceQuantity quantity = SurfaceQuantity::Height;
  int panelWidth = 0;
  int panelHeight = 0;
  std::string decimalSeparator;
  Extended bubblePosition = 0;
  bool legend = false;  // painted over the picture: the window sets it, ReadFrameInputs leaves it

  // The bubble's position compared by the bits that hold it: a NaN equals
  // itself, and -0 and +0 differ.
  bool operator==(const FrameInputs& other) const;
};

// Reads into `inputs`, reusing its strings' room: a window asks every tick.
void ReadFrameInputs(const FrameWindow& window, Extended bubblePosition, FrameInputs& inputs);
