/*
 * Tests where windows are placed on a screen's available area. PlaceWindow takes the design
 * position and client size, the frame's extra size and a minimum client size; the cases cover
 * moving, shrinking and clamping. PlaceBeside puts the help's frame beside the main window's
 * frame, or else over the view but clear of the control panel. A real form is also checked to open
 * inside its screen's area.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QScreen>
#include <QTest>

#include "FormFixture.h"

namespace {

const QPoint kDesignPosition(200, 184);
// The frame adds 8 in width and 27 in height, so the design's outer size is 696 x 480, the window
// size used in the help cases.
const QSize kDesignClient(688, 453), kFrame(8, 27), kMinimum(345, 453);

TEST(WindowPlacementTest, DesignPlaceWhereItFitsThenMovedThenShrunk) {
  const struct {
    const char* name;
    QRect available;
    QPoint position;
    QSize client;
  } cases[] = {
      {"roomy screen", {0, 0, 1920, 1080}, {200, 184}, {688, 453}},
      {"exactly enough", {0, 0, 896, 664}, {200, 184}, {688, 453}},
      {"narrow: moved left", {0, 0, 800, 1080}, {104, 184}, {688, 453}},
      {"short: moved up", {0, 0, 1920, 600}, {200, 120}, {688, 453}},
      {"panel at the top", {0, 40, 1920, 700}, {200, 184}, {688, 453}},
      {"screen to the right", {1920, 0, 1280, 1024}, {1920, 184}, {688, 453}},
      {"too narrow: shrunk", {0, 0, 600, 1080}, {0, 184}, {592, 453}},
      {"scale 2 on 1600 x 1000", {0, 0, 800, 472}, {104, 0}, {688, 453}},
      {"smaller than the minimum", {0, 0, 300, 300}, {0, 0}, {345, 453}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Worked numbers: the area 896 x 664 is exactly 200 + 688 + 8 by 184 + 453 + 27. At 800 wide,
    // x becomes 800 - 696 = 104. At 600 high, y becomes 600 - 480 = 120. At 600 wide, the client
    // shrinks to 600 - 8 = 592.
    const WindowPlacement placement = PlaceWindow(c.available, kDesignPosition, kDesignClient, kFrame, kMinimum);
    EXPECT_EQ(placement.position, c.position);
    EXPECT_EQ(placement.client, c.client);
  }
}

// The help's frame on the available area, beside the main window's frame
// and never over its control panel.
TEST(WindowPlacementTest, HelpBesideTheWindowThenBesideItsPanel) {
  const QSize help(568, 647);
  const struct {
    const char* name;
    QRect available;
    QRect window;
    QRect panel;
    // Examples: to the right, x is 200 + 696 = 896; to the left, x is 1200 - 568 = 632; moved up,
    // y is 1080 - 647 = 433.
    QRect placed;
  } cases[] = {
      {"roomy: to the right", {0, 0, 1920, 1080}, {200, 184, 696, 480}, {204, 207, 185, 453}, {896, 184, 568, 647}},
      {"roomy, window at the right: to the left", {0, 0, 1920, 1080}, {1200, 184, 696, 480}, {1204, 207, 185, 453},
       {632, 184, 568, 647}},
      {"window too low: moved up", {0, 0, 1920, 1080}, {200, 600, 696, 480}, {204, 623, 185, 453},
       {896, 433, 568, 647}},
      {"second screen", {1920, 0, 1280, 1024}, {1920, 184, 696, 480}, {1924, 207, 185, 453},
       {2616, 184, 568, 647}},
      {"small: over the view, at the area's right", {0, 0, 1024, 768}, {200, 184, 696, 480}, {204, 207, 185, 453},
       {456, 121, 568, 647}},
      {"smaller: narrowed to the view", {0, 0, 800, 600}, {104, 120, 696, 480}, {108, 143, 185, 453},
       {293, 0, 507, 600}},
      {"panel at the right: over the view, at the area's left", {0, 0, 1024, 768}, {200, 184, 696, 480},
       {707, 207, 185, 453}, {0, 121, 568, 647}},
      {"no room anywhere", {0, 0, 200, 400}, {0, 0, 200, 400}, {0, 0, 200, 400}, {199, 0, 1, 400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect placed = PlaceBeside(c.available, c.window, c.panel, help);
    EXPECT_EQ(placed, c.placed);
    // Non-overlap is checked only when the area is wider than the panel. In the last case the
    // panel fills the area, and the help gets a one-pixel strip.
    if (c.available.width() > c.panel.width()) {
      EXPECT_FALSE(placed.intersects(c.panel));
    }
  }
}

using WindowOnScreenTest = FormFixture;

// On the screen it opens on, the whole window lies inside the available area
// whenever that area can hold its minimum.
TEST_F(WindowOnScreenTest, WindowOpensInsideTheAvailableArea) {
  CreateForm();
  const QRect available = form->screen()->availableGeometry();
  const QRect outer(form->pos(), form->size() + kFrame);
  // The check applies only when the minimum client plus frame, 353 x 480, fits in the area.
  if (available.width() >= kMinimum.width() + kFrame.width() && available.height() >= kMinimum.height() + kFrame.height()) {
    EXPECT_TRUE(available.contains(outer)) << available.width() << "x" << available.height();
  }
  // The panel keeps the width of 185 that the help cases assume for its rectangle.
  EXPECT_EQ(form->Panel1->width(), 185);
}

}  // namespace
