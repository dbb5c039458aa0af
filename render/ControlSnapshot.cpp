/*
 * Keeps each slider position, field text and choice in an array indexed by its enumerator's value.
 * The constructor fills the arrays from the design's defaults, and the getters and setters read
 * and write those same slots.
 */
#include "render/ControlSnapshot.h"

namespace {

// Enumerators must lie below their counts: operator[] does not check the index.
std::size_t Index(FrameSlider slider) { return static_cast<std::size_t>(slider); }
std::size_t Index(FrameField field) { return static_cast<std::size_t>(field); }
std::size_t Index(FrameChoice choice) { return static_cast<std::size_t>(choice); }

}  // namespace

ControlSnapshot::ControlSnapshot() {
  // Each index is turned back into its enumerator, which assumes the enumerators run from 0 to
  // count − 1 without gaps.
  for (std::size_t i = 0; i < positions_.size(); ++i) positions_[i] = DefaultPosition(static_cast<FrameSlider>(i));
  for (std::size_t i = 0; i < texts_.size(); ++i) texts_[i] = DefaultText(static_cast<FrameField>(i));
  for (std::size_t i = 0; i < chosen_.size(); ++i) chosen_[i] = DefaultChosen(static_cast<FrameChoice>(i));
}

int ControlSnapshot::SliderPosition(FrameSlider slider) const { return positions_[Index(slider)]; }
std::string ControlSnapshot::FieldText(FrameField field) const { return texts_[Index(field)]; }
void ControlSnapshot::SetSlider(FrameSlider slider, int position) { positions_[Index(slider)] = position; }
bool ControlSnapshot::Chosen(FrameChoice choice) const { return chosen_[Index(choice)]; }
void ControlSnapshot::SetChosen(FrameChoice choice, bool chosen) { chosen_[Index(choice)] = chosen; }
// The text is moved in, so the caller's string is not copied a second time.
void ControlSnapshot::SetField(FrameField field, std::string text) { texts_[Index(field)] = std::move(text); }
