#pragma once
// tessaran --profile: the window's state set up as the command line asks,
// without showing the window or drawing anything, then the quantity the
// surface shows along the x axis and through the bubble's centre written as
// CSV (render/QuantityProfile.h).

struct ProgramOptions;

// Nothing but a regular file may stand where the profile is to go. Then the
// window is built hidden (without a rendering device: nothing is drawn),
// takes the scene file and the settings as --picture has them, and the
// profile is written whole or not at all. 0 when it is written; otherwise
// the message the window would show goes to standard error, nothing is
// written, and the result is 1.
int WriteProfile(const ProgramOptions& options);
