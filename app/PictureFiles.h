#pragma once
// tessaran --picture and --video: the window's state set up as the command
// line asks, without showing the window, then drawn through the OpenGL device
// into picture files in the format of the name's extension, or into a video.

struct ProgramOptions;

// Every picture's name is checked first: its extension must name a format
// Qt can write, and nothing but a regular file may stand where a picture is
// to go. Then the window is built hidden, takes the scene file and the
// settings, and one picture is drawn (or `frames` pictures, the bubble moving
// by the time step after each, as the ticks of a running animation move it).
// 0 when every picture is written; otherwise the message the window would
// show goes to standard error and the result is 1. A picture is written
// whole or not at all; numbered pictures written before a failure are kept,
// and the message names them. A video's container is checked before
// anything is drawn, and the video is kept only when complete. Progress goes
// to standard error when it is a terminal.
int WritePictures(const ProgramOptions& options);
