/*
 * Tests the command-line parser through its results. Parse hands each argument list to
 * ParseCommandLine, which fills a ProgramOptions or throws std::runtime_error with a message for
 * the user. The tests cover the defaults, the picture, video and profile modes, and the video's
 * length from frames or seconds at a rate. They also check the exact refusal messages, and the
 * helpers that spot help or version requests, tell whether a display is needed, and name numbered
 * or extensionless pictures.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <stdexcept>

namespace {

// The first element is read as the program's name, not an option, as the {"--help"} case further
// down shows; so every list gets one prepended here.
ProgramOptions Parse(QStringList arguments) {
  arguments.prepend(QStringLiteral("tessaran"));
  return ParseCommandLine(arguments);
}

TEST(CommandLineTest, TakesPicturesSizesFramesASceneAndSettings) {
  // With nothing given, no output file is set, the size is 503 by 453 and the frame count is 0.
  const ProgramOptions none = Parse({});
  EXPECT_TRUE(none.picture.isEmpty());
  EXPECT_EQ(none.size, QSize(503, 453));
  EXPECT_EQ(none.frames, 0);

  // The first plain argument is taken as the scene file and the rest as settings, in order;
  // "VsValue=a=b" stays whole, so only the text is kept here.
  const ProgramOptions all =
      Parse({"--picture", "out.png", "--size", "640x480", "--frames", "12", "view.scene", "XStep=5", "VsValue=a=b"});
  EXPECT_EQ(all.picture, "out.png");
  EXPECT_EQ(all.size, QSize(640, 480));
  EXPECT_EQ(all.frames, 12);
  EXPECT_EQ(all.sceneFile, "view.scene");
  EXPECT_EQ(all.settings, QStringList({"XStep=5", "VsValue=a=b"}));

  EXPECT_FALSE(none.legend);
  EXPECT_TRUE(none.profile.isEmpty());
  EXPECT_TRUE(Parse({"--picture", "out.png", "--legend"}).legend);
  const ProgramOptions profile = Parse({"--profile", "out.csv", "view.scene", "SurfaceQuantity=YorkTime"});
  EXPECT_EQ(profile.profile, "out.csv");
  EXPECT_TRUE(profile.picture.isEmpty());
  EXPECT_EQ(profile.sceneFile, "view.scene");
  EXPECT_EQ(profile.settings, QStringList({"SurfaceQuantity=YorkTime"}));

  // "Nonsense" has no "=" yet still lands among the settings rather than becoming a scene file;
  // refusing it is left to the window.
  const ProgramOptions settingsOnly = Parse({"ScrollBar1=0", "Nonsense"});
  EXPECT_TRUE(settingsOnly.sceneFile.isEmpty());
  EXPECT_EQ(settingsOnly.settings, QStringList({"ScrollBar1=0", "Nonsense"}));  // the window names what it cannot apply

  // A scene file whose name holds "=" is taken as one when it exists.
  QTemporaryDir folder;
  // Opening the file for writing creates it empty, so the name holding "=" names a file that
  // exists.
  const QString odd = folder.filePath(QStringLiteral("a=b.scene"));
  QFile(odd).open(QIODevice::WriteOnly);
  EXPECT_EQ(Parse({odd, "XStep=5"}).sceneFile, odd);
}

// A video's length is its frames, or its seconds at its rate (at least one
// frame), five seconds when neither is given.
TEST(CommandLineTest, TakesAVideoItsLengthRateAndSamples) {
  // Worked lengths: five seconds at the default 30 give 150 frames; --fps 60 gives 300; 2.5 s at
  // 24 gives 60; 0.001 s at 30 is 0.03 frames, raised to the minimum of one.
  const struct {
    QStringList arguments;
    int frames, framesPerSecond;
  } cases[] = {
      {{"--video", "v.mp4"}, 150, 30},
      {{"--video", "v.mp4", "--fps", "60"}, 300, 60},
      {{"--video", "v.mp4", "--frames", "7"}, 7, 30},
      {{"--video", "v.mp4", "--seconds", "2.5", "--fps", "24"}, 60, 24},
      {{"--video", "v.mp4", "--seconds", "0.001"}, 1, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    const ProgramOptions options = Parse(c.arguments);
    EXPECT_EQ(options.video, "v.mp4");
    EXPECT_TRUE(options.picture.isEmpty());
    EXPECT_EQ(options.frames, c.frames);
    EXPECT_EQ(options.framesPerSecond, c.framesPerSecond);
    // No --samples leaves the value unset, which differs from an explicit 0 as checked two lines
    // down.
    EXPECT_EQ(options.samples, std::nullopt);
  }
  EXPECT_EQ(Parse({"--video", "v.webm", "--samples", "8", "--size", "64x48"}).samples, 8);
  EXPECT_EQ(Parse({"--picture", "p.png", "--samples", "0"}).samples, 0);
}

TEST(CommandLineTest, WhatCannotBeTakenIsSaid) {
  // Each refusal's text is compared exactly. Sizes run 1 to 16384 per side, frames 1 to 1000000
  // and fps 1 to 240 in whole numbers. Seconds must stay within 1000000 frames at the rate: 4200 s
  // at 240 is 1008000.
  const struct {
    QStringList arguments;
    const char* message;
  } cases[] = {
      {{"--picture", "p.png", "--size", "0x10"}, "Bad --size \"0x10\": give WIDTHxHEIGHT in device pixels, each from 1 to 16384"},
      {{"--picture", "p.png", "--size", "640*480"}, "Bad --size \"640*480\": give WIDTHxHEIGHT in device pixels, each from 1 to 16384"},
      {{"--picture", "p.png", "--size", "16385x2"}, "Bad --size \"16385x2\": give WIDTHxHEIGHT in device pixels, each from 1 to 16384"},
      {{"--picture", "p.png", "--frames", "0"}, "Bad --frames \"0\": give a count from 1 to 1000000"},
      {{"--picture", "p.png", "--frames", "+3"}, "Bad --frames \"+3\": give a count from 1 to 1000000"},
      {{"--picture", "p.png", "--frames", "three"}, "Bad --frames \"three\": give a count from 1 to 1000000"},
      {{"--size", "10x10"}, "--size, --frames, --samples and --legend go with --picture or --video"},
      {{"--samples", "8"}, "--size, --frames, --samples and --legend go with --picture or --video"},
      {{"--picture", "p.png", "--fps", "25"}, "--seconds and --fps go with --video"},
      {{"--seconds", "2"}, "--seconds and --fps go with --video"},
      {{"--picture", "p.png", "--video", "v.mp4"}, "--picture, --video and --profile: give one of them"},
      {{"--video", "v.mp4", "--frames", "2", "--seconds", "1"}, "--frames and --seconds: give one of them"},
      {{"--video", ""}, "--video needs a file name"},
      {{"--video", "v.mp4", "--fps", "0"}, "Bad --fps \"0\": give a whole number from 1 to 240"},
      {{"--video", "v.mp4", "--fps", "29.97"}, "Bad --fps \"29.97\": give a whole number from 1 to 240"},
      {{"--video", "v.mp4", "--seconds", "0"},
       "Bad --seconds \"0\": give a time above 0 of at most 1000000 frames at 30 a second"},
      {{"--video", "v.mp4", "--seconds", "-1"},
       "Bad --seconds \"-1\": give a time above 0 of at most 1000000 frames at 30 a second"},
      {{"--video", "v.mp4", "--seconds", "inf"},
       "Bad --seconds \"inf\": give a time above 0 of at most 1000000 frames at 30 a second"},
      {{"--video", "v.mp4", "--fps", "240", "--seconds", "4200"},
       "Bad --seconds \"4200\": give a time above 0 of at most 1000000 frames at 240 a second"},
      {{"--picture", "p.png", "--samples", "17"}, "Bad --samples \"17\": give a whole number from 0 to 16"},
      {{"--picture", "p.png", "--samples", "-2"}, "Bad --samples \"-2\": give a whole number from 0 to 16"},
      {{"--legend", "XStep=4"}, "--size, --frames, --samples and --legend go with --picture or --video"},
      {{"--profile", "p.csv", "--frames", "2"},
       "--size, --frames, --samples and --legend go with --picture or --video"},
      {{"--profile", "p.csv", "--picture", "p.png"}, "--picture, --video and --profile: give one of them"},
      {{"--profile", ""}, "--profile needs a file name"},
      {{"--picture", ""}, "--picture needs a file name"},
      {{"--picture"}, "Missing value after '--picture'."},
      {{"--colour", "red"}, "Unknown option 'colour'."},
  };
  // A case that parses without throwing is a failure. Only std::runtime_error is caught, so any
  // other exception escapes and fails the test too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    try {
      Parse(c.arguments);
      ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(CommandLineTest, HelpAndVersionAreSeenBeforeAnythingElse) {
  // --help is found even after other options and values.
  EXPECT_TRUE(AsksForHelpOrVersion({"tessaran", "--picture", "p.png", "--help"}));
  EXPECT_TRUE(AsksForHelpOrVersion({"tessaran", "-v"}));
  // Text that merely contains "--help" inside a setting does not count.
  EXPECT_FALSE(AsksForHelpOrVersion({"tessaran", "XStep=--help"}));
  // Found by fuzzing: Qt's parser reads these as the help or the version (or
  // refuses them), which needs no display; without one the program failed.
  EXPECT_TRUE(AsksForHelpOrVersion({"tessaran", "--h"}));
  EXPECT_TRUE(AsksForHelpOrVersion({"tessaran", "-vh"}));
  EXPECT_TRUE(AsksForHelpOrVersion({"tessaran", "--help-all"}));
  EXPECT_FALSE(AsksForHelpOrVersion({"tessaran", "--version=1"}));  // refused, not the version
  // "-h.png" is the value of --picture, and anything after "--" is positional, so neither asks for
  // help.
  EXPECT_FALSE(AsksForHelpOrVersion({"tessaran", "--picture", "-h.png"}));
  EXPECT_FALSE(AsksForHelpOrVersion({"tessaran", "--", "-h"}));
  EXPECT_FALSE(AsksForHelpOrVersion({"--help"}));  // the program's own name
}

// Text alone answers the help, the version and a refused command line; only
// a window or pictures need a display.
TEST(CommandLineTest, OnlyAWindowOrPicturesNeedADisplay) {
  // True for help, version and any refused command line, which are answered in text; false for the
  // window and for valid picture, video or profile runs.
  const struct {
    QStringList arguments;
    bool needsNoDisplay;
  } cases[] = {
      {{"tessaran", "--h"}, true},
      {{"tessaran", "--version=1"}, true},
      {{"tessaran", "--colour", "red"}, true},
      {{"tessaran", "--picture", "p.png", "--size", "0x9"}, true},
      {{"tessaran", "--frames", "2"}, true},
      {{"tessaran", "--video", "v.mp4", "--fps", "0"}, true},
      {{"tessaran", "--video", "v.mp4", "--seconds", "1"}, false},
      {{"tessaran"}, false},
      {{"tessaran", "XStep=--help"}, false},
      {{"tessaran", "--picture", "p.png", "--frames", "3", "scene.txt", "XStep=1"}, false},
      {{"tessaran", "--profile", "p.csv", "XStep=1"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    EXPECT_EQ(NeedsNoDisplay(c.arguments), c.needsNoDisplay);
  }
  // A profile is computed, not drawn: the program serves it on Qt's offscreen platform.
  EXPECT_TRUE(WritesProfile({"tessaran", "--profile", "p.csv", "XStep=1"}));
  EXPECT_FALSE(WritesProfile({"tessaran", "--picture", "p.png"}));
  EXPECT_FALSE(WritesProfile({"tessaran", "--profile", "p.csv", "--help"}));
  EXPECT_FALSE(WritesProfile({"tessaran", "--profile", "p.csv", "--frames", "2"}));
}

TEST(CommandLineTest, NumberedPicturesKeepTheirExtensionAndWidenForLargeCounts) {
  // The number goes before the extension. It is padded to four digits, or more when the count has
  // more digits: 123456 has six, so frame 7 becomes 000007.
  EXPECT_EQ(NumberedPictureName("out.png", 1, 3), "out-0001.png");
  EXPECT_EQ(NumberedPictureName("dir/Out.PNG", 12, 99), "dir/Out-0012.PNG");
  EXPECT_EQ(NumberedPictureName("out.png", 7, 123456), "out-000007.png");
  EXPECT_EQ(NumberedPictureName("frames", 2, 10), "frames-0002");
  EXPECT_EQ(NumberedPictureName("flight.jpg", 1, 50), "flight-0001.jpg");
  // A dot in a folder name or at the start of the file name is not an extension, so the number is
  // appended at the end.
  EXPECT_EQ(NumberedPictureName("run.2/flight", 3, 50), "run.2/flight-0003");
  EXPECT_EQ(NumberedPictureName("run/.hidden", 3, 50), "run/.hidden-0003");
}

// The extension is the file name's, after its last dot; a picture name
// without one is written as PNG.
TEST(CommandLineTest, APictureNameWithoutAnExtensionGetsPng) {
  // A trailing dot is kept as an empty extension, and a name ending in a slash is left as given.
  // ".hidden" has no extension and gets ".png".
  const struct {
    const char* given;
    const char* taken;
  } cases[] = {
      {"view", "view.png"},       {"view.jpg", "view.jpg"}, {"View.PNG", "View.PNG"}, {"run.2/view", "run.2/view.png"},
      {".hidden", ".hidden.png"}, {"view.foo", "view.foo"}, {"view.", "view."},       {"pictures/", "pictures/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(Parse({"--picture", c.given}).picture, c.taken);
  }
}

}  // namespace
