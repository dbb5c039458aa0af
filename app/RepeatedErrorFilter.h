#pragma once
// Decides whether a failure that may repeat on every tick of the window is
// worth showing: the same message is shown once, and again only after the
// window has asked for the next failure to be shown (a frame succeeded, or
// the user committed a field that still fails) or after the message has
// changed, so the user can mend the field that causes it instead of
// dismissing a box every few milliseconds.

#include <string>

class RepeatedErrorFilter {
 public:
  // True when the message differs from the last one shown since the next
  // failure was last asked to show.
  bool ShouldShow(const std::string& message);
  // Forgets the message shown: the next failure is shown, even the same one.
  void ShowNextFailure();

 private:
  std::string lastShown_;
  bool showing_ = false;
};
