#pragma once
// The quantity the surface shows along two lines through the bubble: the x
// axis (y = 0) at the grid's x positions, and the line x = B through the
// bubble's centre at the grid's y positions (x = 0 in the ship's frame, where
// the surface is laid about the centre). What the profile window plots and
// tessaran --profile writes.

#include <string>
#include <vector>

#include "render/FloatingPoint.h"
#include "render/FrameWindow.h"

struct ProfilePoint {
  char axis;  // 'x' along the x axis, 'y' along the line through the centre
  Extended x, y, value;
};

// Reads the bubble's fields and the grid as a frame does, and throws
// FieldError for any a frame would fail on, the frame's bound on the grid
// included; then fills `points`, reusing its room: the x axis first, one
// point per grid x while the grid has lines along x (an X Step of at least 1
// and a Y Step of at least 0), then the line through the centre, one point
// per grid y while it has lines along y.
void ReadQuantityProfile(const FrameWindow& window, Extended bubblePosition, std::vector<ProfilePoint>& points);

// The header "axis,x,y,value", then one line per point; every number with
// the 17 significant digits that give its double back, in any locale, and
// "nan" where there is no value.
std::string ProfileCsv(const std::vector<ProfilePoint>& points);
