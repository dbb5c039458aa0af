/*
 * Checks the scene text format through its free functions, with literal text and no window or
 * file. ReadScene turns text into an ordered list of NAME=VALUE settings or names the first line
 * it cannot apply. WriteScene produces text that ReadScene reads back unchanged. NumberText and
 * ParseNumberText carry Extended values to text and back bit for bit. SceneFileErrorMessage,
 * SceneArgumentErrorMessage, NotTakenProblem and NotTakenMessage word what cannot be applied. When
 * ReadScene reports an error, the tests expect its settings list to be empty, so a file is taken
 * whole or not at all.
 */
#include "app/SceneFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "render/FloatingPoint.h"

namespace {

TEST(SceneFileTest, ReadsEveryValueUpToItsLineEnd) {
  // This text covers several reading rules. A line starting with '#' is skipped, and so are empty
  // and whitespace-only lines. The value is everything after the first '=' up to the line end,
  // with no trimming, so inner '=', '#' and ',' stay in it. Only one CR before the LF counts as
  // part of the line end, so "\r\r\n" leaves one "\r" in RhoValue. The last line is read even
  // without a line end. The leading bytes before the first comment are not taken as part of it.
  const std::string text =
      "\xEF\xBB\xBF# a comment, skipped\r\n"
      "XStep=12\r\n"
      "\n"
      "   \t\n"
      "VsValue=a=b # not a comment, 1,5\n"
      "RhoValue=  blanks at both ends  \r\r\n"
      "XCamera=\n"
      "#XStep=99\n"
      "ShipFrame=1\n"
      "ScrollBar2=  $F0\n"
      "BubblePosition=-0x8p-2";
  const SceneRead read = ReadScene(text);
  ASSERT_FALSE(read.error);
  // Settings come back in file order. The commented-out "#XStep=99" is not among them.
  const std::vector<SceneSetting> expected = {
      {"XStep", "12"},      {"VsValue", "a=b # not a comment, 1,5"}, {"RhoValue", "  blanks at both ends  \r"},
      {"XCamera", ""},      {"ShipFrame", "1"},                      {"ScrollBar2", "  $F0"},
      {"BubblePosition", "-0x8p-2"}};
  EXPECT_EQ(read.settings, expected);
}

// The first line that cannot be applied is named with its number; nothing of the file is taken.
TEST(SceneFileTest, ALineThatCannotBeAppliedIsNamedAndNothingIsTaken) {
  // Each bad line is paired with the exact problem text. Names are matched as written ("XStep "
  // with its space is unknown) and choices are case-sensitive ("yorktime"). Numbers must be the
  // whole value, so a trailing blank fails ScrollBar3.
  const struct {
    const char* line;
    const char* problem;
  } cases[] = {
      {"no equals sign", "it is not NAME=VALUE"},
      {"Nonsense=1", "no control or value is named \"Nonsense\""},
      {"XStep =5", "no control or value is named \"XStep \""},
      {"gij=1", "no control or value is named \"gij\""},
      {"ScrollBar1=ten", "ScrollBar1 takes a whole number"},
      {"ScrollBar3=5 ", "ScrollBar3 takes a whole number"},
      {"RemoteFrame=yes", "RemoteFrame takes 1 (chosen) or 0 (not chosen)"},
      {"TimeStep=2,5", "TimeStep takes a number such as 0x8p-2, 2.5 or inf"},
      {"XPhoton=\xC3(", "XPhoton takes UTF-8 text"},
      {"SurfaceQuantity=Heat", "SurfaceQuantity takes Height, YorkTime, EnergyDensity, Shape or G00"},
      {"SurfaceQuantity=yorktime", "SurfaceQuantity takes Height, YorkTime, EnergyDensity, Shape or G00"},
      {"SurfaceQuantity=", "SurfaceQuantity takes Height, YorkTime, EnergyDensity, Shape or G00"},
      {"SmoothLines=17", "SmoothLines takes 0 (plain lines) or the samples per pixel, up to 16"},
      {"SmoothLines=-1", "SmoothLines takes 0 (plain lines) or the samples per pixel, up to 16"},
      {"SmoothLines=on", "SmoothLines takes 0 (plain lines) or the samples per pixel, up to 16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const SceneRead read = ReadScene(std::string("XStep=4\n# note\n\n") + c.line + "\r\nYStep=4\n");
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->lineNumber, 4u);
    EXPECT_EQ(read.error->line, c.line);
    EXPECT_EQ(read.error->problem, c.problem);
    EXPECT_TRUE(read.settings.empty());
  }
}

TEST(SceneFileTest, WrittenSettingsReadBackUnchanged) {
  // Values chosen to break a careless writer: '=', '#' and ',' inside a value, blanks at both
  // ends, multibyte text, an empty value, a lone "#" or "=", a 10000-character value, and a number
  // in NumberText form.
  const std::vector<SceneSetting> settings = {
      {"XStep", "1,2=3#4"},
      {"VsValue", "  both ends  "},
      {"RhoValue", "\xCE\xB1\xCE\xB2 \xE2\x88\x9E \xF0\x9F\x9A\x80"},
      {"XCamera", ""},
      {"YCamera", "#"},
      {"ZCamera", "="},
      {"R2Value", std::string(10000, 'x')},
      {"TimeStep", NumberText(0.1L)},
  };
  const std::string text = WriteScene(settings);
  // The written text starts with a comment line, which ReadScene skips.
  EXPECT_TRUE(text.starts_with("# "));
  const SceneRead read = ReadScene(text);
  ASSERT_FALSE(read.error);
  EXPECT_EQ(read.settings, settings);
}

// As the first test shows, one CR before an LF is read as part of the line end. So a value ending
// in CR could lose it, and one holding an LF would split into two lines. Neither may be written as
// a single setting.
TEST(SceneFileTest, LineBreaksDoNotFitOnALine) {
  EXPECT_TRUE(FitsOnOneLine("a = b, c # d"));
  EXPECT_FALSE(FitsOnOneLine("a\nb"));
  EXPECT_FALSE(FitsOnOneLine("ends in a return\r"));
}

TEST(SceneFileTest, NumbersReadBackToTheSameBits) {
  // Through the volatile, `infinity - infinity` below is worked out at run time. The NaN is then
  // the one the processor makes rather than one folded in at compile time.
  volatile Extended infinity = std::numeric_limits<Extended>::infinity();
  const Extended values[] = {
      0.0L, -0.0L, 2.0L, 0.1L, -6.0L, 1e4000L, std::numeric_limits<Extended>::denorm_min(),
      std::numeric_limits<Extended>::min(), std::numeric_limits<Extended>::max(),
      std::numeric_limits<Extended>::lowest(), std::numeric_limits<Extended>::epsilon(), infinity, -infinity,
      std::numeric_limits<Extended>::quiet_NaN(), infinity - infinity,  // the processor's own NaN, negative on x87
  };
  for (const Extended value : values) {
    const std::string text = NumberText(value);
    SCOPED_TRACE(text);
    const std::optional<Extended> back = ParseNumberText(text);
    ASSERT_TRUE(back);
    // SameBits is needed because == would call -0.0 equal to 0.0 and any NaN unequal to itself.
    // The round trip must keep sign and NaN payload.
    EXPECT_TRUE(SameBits(*back, value));
  }
  // NumberText writes hexadecimal with a leading digit: 0x8p-2 is 8 × 2^-2 = 8 / 4 = 2.
  EXPECT_EQ(NumberText(2.0L), "0x8p-2");
  // The sign of zero is written out, so -0.0 does not read back as +0.0.
  EXPECT_EQ(NumberText(-0.0L), "-0x0p+0");
}

TEST(SceneFileTest, NumberTextsTakeDecimalAndHexadecimalFormsWhole) {
  // value is nullopt where the text must be refused. The whole text must be a number: leading or
  // trailing blanks, trailing letters, a doubled sign, a bare sign or "0x" without digits all
  // fail. "0X.8p+1" is 0.5 × 2 = 1.0.
  const struct {
    const char* text;
    std::optional<Extended> value;
  } cases[] = {
      {"2.5", 2.5L},        {"+1e3", 1000.0L},   {"-0x1p-1", -0.5L}, {"0X.8p+1", 1.0L},
      {"", std::nullopt},   {"+", std::nullopt}, {"0x", std::nullopt}, {"0x-1", std::nullopt},
      {"--1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"1.5x", std::nullopt},
      {"0xinf", std::nullopt}, {"1e99999", std::nullopt},
  };
  // "1e99999" overflows and is refused rather than turned into infinity. "0xinf" is refused too,
  // while the spelled-out "-infinity" below is accepted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseNumberText(c.text), c.value);
  }
  EXPECT_EQ(ParseNumberText("-infinity"), -std::numeric_limits<Extended>::infinity());
}

TEST(SceneFileTest, MessagesNameTheFileTheLineAndWhatIsWrong) {
  // The file message names the path, the line number, the line as written and the problem, in that
  // order. The argument message does the same for a setting passed without a file.
  EXPECT_EQ(SceneFileErrorMessage("/tmp/a.scene", {7, "Foo=1", "no control or value is named \"Foo\""}),
            "Cannot open the scene \"/tmp/a.scene\": line 7, \"Foo=1\": no control or value is named \"Foo\"");
  EXPECT_EQ(SceneArgumentErrorMessage("ShipFrame=2", "ShipFrame takes 1 (chosen) or 0 (not chosen)"),
            "Cannot apply \"ShipFrame=2\": ShipFrame takes 1 (chosen) or 0 (not chosen)");
  // A long line is cut after 80 characters, between two of them.
  const std::string line = "VsValue=" + std::string(10000, 'y');
  // The kept text is the two-byte prefix and the first 79 bytes of `line`, followed by a
  // three-byte mark. With the 80-character limit this counts the prefix as one character, so the
  // cut never falls inside it.
  const std::string message = SceneFileErrorMessage("f", {1, "\xCE\xB1" + line, "p"});
  EXPECT_EQ(message, "Cannot open the scene \"f\": line 1, \"\xCE\xB1" + line.substr(0, 79) + "\xE2\x80\xA6\": p");
}

// Where nobody sees a field put its default back, the setting names what
// its rule would not keep; values the rules keep, in any form a field reads,
// and controls without a rule pass.
TEST(SceneFileTest, ValuesARuleWouldNotKeepAreNamedWithTheRule) {
  // Each case is one setting checked with "." as the decimal separator. Range rules reject
  // out-of-range values even when the text is a valid number. Leading zeros, leading blanks, a '$'
  // form and -2147483648 pass. Names with no rule pass whatever their value.
  const struct {
    const char* name;
    const char* value;
    const char* problem;  // nullptr: taken as given
  } cases[] = {
      {"AlphaPhoton", "720", "the angle must lie between -180 and 180"},
      {"BetaPhoton", "-181", "the angle must lie between -180 and 180"},
      {"AlphaPhoton", "abc", "the angle must be a whole number between -180 and 180"},
      {"AlphaPhoton", "$B4", nullptr},
      {"BetaPhoton", "-180", nullptr},
      {"ScrollBar1", "500", "the vertical angle must lie between -180 and 180"},
      {"VerticalAngleValue", "", "the vertical angle must be a whole number between -180 and 180"},
      {"VerticalAngleValue", "0020", nullptr},
      {"HorizontalAngleValue", "361", "the horizontal angle must lie between 0 and 360"},
      {"ScrollBar2", "0", nullptr},
      {"ZoomValue", "0", "the zoom must lie between 1 and 100"},
      {"ScrollBar3", "  100", nullptr},
      {"RangeYPlus", "word", "a range end must be a whole number"},
      {"RangeXMinus", "-2147483648", nullptr},
      {"TimeIntervalValue", "soon", "'soon' is not a valid floating point value"},
      {"TimeIntervalValue", "0,5", "'0,5' is not a valid floating point value"},
      {"TimeIntervalValue", " 0.5e1 ", nullptr},
      {"XStep", "abc", nullptr},  // no rule: the frame reports it
      {"VsValue", "fast", nullptr},
      {"ShipFrame", "1", nullptr},
      {"BubblePosition", "0x8p+2", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    const std::optional<std::string> problem = NotTakenProblem({c.name, c.value}, ".");
    if (c.problem == nullptr) {
      // The streamed `*problem` is evaluated only if the expectation fails, that is, only when
      // problem holds a value.
      EXPECT_FALSE(problem) << *problem;
    } else {
      EXPECT_EQ(problem, c.problem);
    }
  }
  // With "," as the decimal separator, the "0,5" rejected above passes.
  EXPECT_FALSE(NotTakenProblem({"TimeIntervalValue", "0,5"}, ","));
  // The message puts NAME=VALUE before the problem, joined by ": ".
  EXPECT_EQ(NotTakenMessage({"AlphaPhoton", "720"}, "the angle must lie between -180 and 180"),
            "AlphaPhoton=720: the angle must lie between -180 and 180");
}

}  // namespace
