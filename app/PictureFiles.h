#pragma once
// tessaran --picture: the window's state set up as the command line asks,
// without showing the window, then drawn through the OpenGL device into
// picture files in the format of the name's extension.

struct ProgramOptions;

// The name's extension must name a format Qt can write: that is checked
// first. Then the window is built hidden, takes the scene file and the
// settings, and one picture is drawn (or `frames` pictures, the bubble moving
// by the time step after each, as the ticks of a running animation move it).
// 0 when every picture is written; otherwise the message the window would
// show goes to standard error, no partial file is left, and the result is 1.
int WritePictures(const ProgramOptions& options);
