#pragma once
// A FrameWindow made of plain values, for the tests and the tools, starting
// from the window's design: its sliders' positions, fields' texts and radio
// buttons, the surface's own height as what it shows, the view panel's size
// and a full stop as decimal separator.

#include <array>
#include <string>

#include "app/WindowDesign.h"
#include "render/FrameWindow.h"


class ControlSnapshot final : public FrameWindow {
 public:
  ControlSnapshot();

  int SliderPosition(FrameSlider slider) const override;
  std::string FieldText(FrameField field) const override;
  bool Chosen(FrameChoice choice) const override;
  SurfaceQuantity Quantity() const override { return quantity; }
  int PanelWidth() const override { return panelWidth; }
  int PanelHeight() const override { return panelHeight; }
  std::string DecimalSeparator() const override { return decimalSeparator; }
  void SetFrameRateCaption(const std::string& text) override { caption = text; }

  void SetSlider(FrameSlider slider, int position);
  void SetField(FrameField field, std::string text);
  void SetChosen(FrameChoice choice, bool chosen);

  int panelWidth = kDesignViewWidth;
  int panelHeight = kDesignViewHeight;
  std::string decimalSeparator = ".";
  SurfaceQuantity quantity = SurfaceQuantity::Height;
  std::string caption = "FPS";  // Label8's text until a frame completes

 private:
  std::array<int, kFrameSliderCount> positions_{};
  std::array<std::string, kFrameFieldCount> texts_;
  std::array<bool, kFrameChoiceCount> chosen_{};
};
