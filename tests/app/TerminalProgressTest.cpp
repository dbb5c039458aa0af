#include "app/TerminalProgress.h"

#include <gtest/gtest.h>

namespace {

// The time left follows the pace so far, rounded up to whole seconds; before
// the first frame there is no pace, and at the end nothing is left.
TEST(TerminalProgressTest, TheTimeLeftFollowsThePaceSoFar) {
  EXPECT_EQ(ProgressText(0, 60, 0.0), "Frame 0 of 60");
  EXPECT_EQ(ProgressText(15, 60, 3.0), "Frame 15 of 60, about 9 s left");
  EXPECT_EQ(ProgressText(59, 60, 5.9), "Frame 59 of 60, about 1 s left");
  EXPECT_EQ(ProgressText(60, 60, 6.0), "Frame 60 of 60");
}

}  // namespace
