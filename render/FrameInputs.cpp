/*
 * Reads everything one frame depends on from a window into a record that is reused from tick to
 * tick. It also compares two such records field by field, so that an unchanged frame can be
 * recognised and skipped.
 */
#include "render/FrameInputs.h"

bool FrameInputs::operator==(const FrameInputs& other) const {
  // The legend takes part as well, so a frame that differs from another only by its legend still
  // counts as changed.
  return sliders == other.sliders && fields == other.fields && choices == other.choices && quantity == other.quantity &&
         panelWidth == other.panelWidth && panelHeight == other.panelHeight &&
         decimalSeparator == other.decimalSeparator && SameBits(bubblePosition, other.bubblePosition) &&
         legend == other.legend;
}

void ReadFrameInputs(const FrameWindow& window, Extended bubblePosition, FrameInputs& inputs) {
  for (std::size_t i = 0; i < inputs.sliders.size(); ++i)
    inputs.sliders[i] = window.SliderPosition(static_cast<FrameSlider>(i));
  // Assigning to the existing strings reuses their capacity when the new text fits.
  for (std::size_t i = 0; i < inputs.fields.size(); ++i) inputs.fields[i] = window.FieldText(static_cast<FrameField>(i));
  for (std::size_t i = 0; i < inputs.choices.size(); ++i) inputs.choices[i] = window.Chosen(static_cast<FrameChoice>(i));
  inputs.quantity = window.Quantity();
  inputs.panelWidth = window.PanelWidth();
  inputs.panelHeight = window.PanelHeight();
  inputs.decimalSeparator = window.DecimalSeparator();
  // The legend is left as the caller set it.
  inputs.bubblePosition = bubblePosition;
}
