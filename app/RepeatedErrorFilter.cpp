/*
 * Holds the last message shown and a flag; ShowNextFailure clears both, so the next message
 * passes.
 */
#include "app/RepeatedErrorFilter.h"

bool RepeatedErrorFilter::ShouldShow(const std::string& message) {
  if (showing_ && message == lastShown_) return false;
  lastShown_ = message;
  showing_ = true;
  return true;
}

void RepeatedErrorFilter::ShowNextFailure() {
  showing_ = false;
  lastShown_.clear();
}
