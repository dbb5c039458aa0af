#include "FrameDump.h"

#include <gtest/gtest.h>

namespace {

// The program's surface and the straightforward one must send the very same
// calls, vertex for vertex, whatever the fields hold.
TEST(FrameDumpTest, FastAndReferenceSurfacesSendTheSameFrame) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"BubblePosition=30"},
      {"BubblePosition=3"},
      {"BubblePosition=300"},
      {"BubblePosition=nan"},
      {"BubblePosition=-7"},
      {"BubblePosition=-51000"},
      {"BubblePosition=5000", "AlphaPhoton=-180", "BetaPhoton=45"},
      {"XStep=0"},
      {"YStep=0", "XStep=7"},
      {"XStep=0", "YStep=0"},
      {"XStep=-5"},
      {"YStep=-2147483648"},
      {"XStep=1", "YStep=1"},
      {"RangeXMinus=200", "RangeXPlus=-150", "XStep=37"},
      {"RangeYMinus=5", "RangeYPlus=5"},
      {"RangeXMinus=-2000000000", "RangeXPlus=2000000000", "XStep=4", "YStep=3"},
      {"XStep=abc"},
      {"XStep=250", "YStep=40", "BubblePosition=-96.5", "ScrollBar1=180"},
      // Lines longer than the 16,384 segments the surface computes at a time.
      {"XStep=2", "YStep=16385", "RangeYMinus=-7", "RangeYPlus=7", "BubblePosition=1"},
      {"XStep=16385", "YStep=1", "BubblePosition=-0.25"},
      // Another bubble, the ship's frame and an aimed camera.
      {"VsValue=2", "WarpRadiusValue=30", "R2Value=10", "BubblePosition=30"},
      {"VsValue=0.5", "ShipFrame=1", "XCamera=40", "BubblePosition=12"},
      {"VsValue=0.001", "R2Value=1001", "BubblePosition=1"},
      // What the surface shows, over the bubble's centre and beyond a stretch.
      {"SurfaceQuantity=YorkTime", "BubblePosition=30"},
      {"SurfaceQuantity=EnergyDensity", "ShipFrame=1", "VsValue=3", "R2Value=8"},
      {"SurfaceQuantity=Shape", "XStep=2", "YStep=16385", "RangeYMinus=-7", "RangeYPlus=7"},
      {"SurfaceQuantity=G00", "VsValue=2", "ShipFrame=1", "XStep=0"},
      {"SurfaceQuantity=G00", "BubblePosition=1e60", "YStep=-1"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    std::vector<std::string> reference = arguments;
    reference.push_back("--reference");
    const FrameDumpResult fast = DumpFrame(arguments);
    const FrameDumpResult slow = DumpFrame(reference);
    EXPECT_EQ(fast.status, slow.status);
    EXPECT_TRUE(fast.text == slow.text);  // whole dumps: too long to print on a mismatch
  }
}

TEST(FrameDumpTest, DefaultFrameEndsWithPresentAndTheCaption) {
  const FrameDumpResult result = DumpFrame({});
  EXPECT_EQ(result.status, 0);
  const std::string tail = "EndScene\nPresent null null null null\ncaption: 1E2 FPS\n";
  ASSERT_GE(result.text.size(), tail.size());
  EXPECT_EQ(result.text.substr(result.text.size() - tail.size()), tail);
}

// The bubble's fields, the ship's frame and what the surface shows are taken
// by their names: each changes the frame, and a bad speed fails it as the
// window would.
TEST(FrameDumpTest, BubbleFieldsTheShipFrameAndTheQuantityAreTakenByName) {
  const std::string plain = DumpFrame({"BubblePosition=12"}).text;
  for (const char* setting : {"VsValue=0.5", "WarpRadiusValue=30", "R2Value=10", "ShipFrame=1", "XCamera=40",
                              "SurfaceQuantity=YorkTime", "SurfaceQuantity=EnergyDensity", "SurfaceQuantity=Shape",
                              "SurfaceQuantity=G00"}) {
    SCOPED_TRACE(setting);
    const FrameDumpResult result = DumpFrame({"BubblePosition=12", setting});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.text, plain);
  }
  EXPECT_EQ(DumpFrame({"BubblePosition=12", "ShipFrame=0"}).text, plain);
  EXPECT_EQ(DumpFrame({"BubblePosition=12", "SurfaceQuantity=Height"}).text, plain);
  EXPECT_EQ(DumpFrame({"ShipFrame=2"}).status, 2);
  EXPECT_EQ(DumpFrame({"SurfaceQuantity=yorktime"}).status, 2);
  const FrameDumpResult failed = DumpFrame({"VsValue=0"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.text, "error: The warp bubble speed must be a finite number greater than 0\n");
}

TEST(FrameDumpTest, FailedFrameAndBadArgumentsAreReported) {
  const FrameDumpResult failed = DumpFrame({"XCamera=abc"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.text, "error: 'abc' is not a valid integer value\n");
  EXPECT_EQ(DumpFrame({"Nothing=1"}).status, 2);
  EXPECT_EQ(DumpFrame({"ScrollBar1=up"}).status, 2);
  for (const char* garbage : {"BubblePosition=abc", "BubblePosition=", "BubblePosition=12 ", "BubblePosition=1e"}) {
    SCOPED_TRACE(garbage);
    const FrameDumpResult rejected = DumpFrame({garbage});
    EXPECT_EQ(rejected.status, 2);
    EXPECT_EQ(rejected.text.rfind("cannot apply '" + std::string(garbage) + "'", 0), 0u) << rejected.text;
  }
}

}  // namespace
