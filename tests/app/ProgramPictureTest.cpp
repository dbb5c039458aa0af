// tessaran --picture on the X display that make test provides: pictures of
// the asked size in the surface's colours and in the format of the name's
// extension, the same for a scene file as for the same settings given one by
// one, frames that follow a running animation's ticks, and failures that say
// why, end with status 1, leave no partial picture and nothing but a regular
// file replaced.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <filesystem>
#include <iterator>
#include <string>

#include "ProgramRun.h"
#include "SpecialFiles.h"

namespace {

// "Cannot save "<path>": ", as the program names a file it cannot write.
std::string CannotSave(const QString& path) {
  return "Cannot save \"" + QDir::toNativeSeparators(path).toStdString() + "\": ";
}

struct Colours {
  int red = 0, blue = 0, green = 0, black = 0;
};

Colours CountColours(const QImage& picture) {
  Colours colours;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
      colours.red += r > 120 && g < 60 && b < 60;
      colours.blue += b > 120 && r < 60 && g < 60;
      colours.green += g > 120 && r < 60 && b < 60;
      colours.black += r < 16 && g < 16 && b < 16;
    }
  }
  return colours;
}

class ProgramPictureTest : public ProgramFilesTest {};

TEST_F(ProgramPictureTest, APictureOfTheAskedSizeInTheSurfacesColoursOnBlack) {
  for (const auto& [size, arguments] : {std::pair{QSize(320, 200), QStringList{"--size", "320x200"}},
                                        std::pair{QSize(503, 453), QStringList{}}}) {
    SCOPED_TRACE(size.width());
    const QImage picture = Drawn(QStringLiteral("p%1.png").arg(size.width()), arguments);
    ASSERT_EQ(picture.size(), size);
    const Colours colours = CountColours(picture);
    EXPECT_GT(colours.red, 500);
    EXPECT_GT(colours.blue, 500);
    EXPECT_GT(colours.green, 100);
    EXPECT_GT(colours.black, size.width() * size.height() / 4);
  }
}

TEST_F(ProgramPictureTest, ASceneFileAndTheSameSettingsGiveTheSamePixels) {
  const QStringList settings = {"ScrollBar2=200", "ScrollBar1=100", "XStep=60", "RangeXPlus=200",
                                "AlphaPhoton=45", "BubblePosition=0x8p+2", "RhoValue=shown, not drawn"};
  QFile scene(Path(QStringLiteral("view.scene")));
  ASSERT_TRUE(scene.open(QIODevice::WriteOnly));
  scene.write(("# the same state\n" + settings.join(u'\n') + "\n").toUtf8());
  scene.close();
  const QImage fromFile = Drawn(QStringLiteral("file.png"), {scene.fileName()});
  const QImage fromSettings = Drawn(QStringLiteral("settings.png"), settings);
  ASSERT_FALSE(fromFile.isNull());
  EXPECT_EQ(fromFile, fromSettings);
  EXPECT_NE(fromFile, Drawn(QStringLiteral("default.png"), {}));
}

// The k-th picture is the frame drawn after k - 1 ticks of the running
// animation: the bubble moves by the step after each.
TEST_F(ProgramPictureTest, FramesFollowARunningAnimationsTicks) {
  const ProgramRun run = Tessaran({"--picture", Path(QStringLiteral("f.png")), "--frames", "3", "TimeStep=0x8p-1"});
  ASSERT_EQ(run.status, 0) << run.errors.toStdString();
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
            QStringList({"f-0001.png", "f-0002.png", "f-0003.png"}));
  const QImage frames[] = {Picture("f-0001.png"), Picture("f-0002.png"), Picture("f-0003.png")};
  EXPECT_NE(frames[0], frames[1]);
  EXPECT_NE(frames[1], frames[2]);
  EXPECT_NE(frames[0], frames[2]);
  EXPECT_EQ(frames[2], Drawn(QStringLiteral("third.png"), {"BubblePosition=8"}));
}

TEST_F(ProgramPictureTest, FailuresSayWhyEndWithStatusOneAndLeaveNoPicture) {
  const struct {
    QStringList arguments;
    const char* message;
    const char* glIntegration;
  } cases[] = {
      {{"XStep=abc"}, "XStep: 'abc' is not a valid integer value.\n", ""},
      {{"--frames", "2", "YPhoton=1.5"}, "YPhoton: '1.5' is not a valid integer value.\n", ""},
      {{"VsValue=0"}, "VsValue: The warp bubble speed must be a finite number greater than 0.\n", ""},
      {{"AlphaPhoton=720"}, "AlphaPhoton=720: the angle must lie between -180 and 180.\n", ""},
      {{"ScrollBar3=0", "XStep=10"}, "ScrollBar3=0: the zoom must lie between 1 and 100.\n", ""},
      {{"Colour=red"}, "Cannot apply \"Colour=red\": no control or value is named \"Colour\"\n", ""},
      {{"TimeIntervalValue=soon"}, "TimeIntervalValue=soon: 'soon' is not a valid floating point value.\n", ""},
      {{"--size", "0x9"}, "Bad --size \"0x9\": give WIDTHxHEIGHT in device pixels, each from 1 to 16384\n", ""},
      {{"missing.scene"}, "Cannot open the scene \"missing.scene\": ", ""},
      {{}, "Direct3DCreate - DirectX8 required.\n", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    const ProgramRun run = Tessaran(QStringList{"--picture", Path(QStringLiteral("bad.png"))} + c.arguments,
                             QString::fromLatin1(c.glIntegration));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
  }
  const ProgramRun unwritable = Tessaran({"--picture", Path(QStringLiteral("no/such/folder.png"))});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_TRUE(unwritable.errors.contains("Cannot save \"" + QDir::toNativeSeparators(Path("no/such/folder.png")) + "\": "))
      << unwritable.errors.toStdString();
}

// Nobody sees a field put its default back here: a scene line whose value a
// rule would not keep fails as a setting does, naming the file.
TEST_F(ProgramPictureTest, ASceneValueThatARuleWouldNotKeepFails) {
  QFile scene(Path(QStringLiteral("rules.scene")));
  ASSERT_TRUE(scene.open(QIODevice::WriteOnly));
  scene.write("XStep=60\nRangeYPlus=word\n");
  scene.close();
  const ProgramRun run = Tessaran({"--picture", Path(QStringLiteral("rules.png")), scene.fileName()});
  EXPECT_EQ(run.status, 1);
  const QString message = "Cannot use the scene \"" + QDir::toNativeSeparators(scene.fileName()) +
                          "\": RangeYPlus=word: a range end must be a whole number.\n";
  EXPECT_TRUE(run.errors.endsWith(message)) << run.errors.toStdString();
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("rules.png"))));
}

// The format follows the extension, and a name without one gets ".png". An
// extension no writer knows is refused before anything else, even without
// OpenGL, and nothing is written.
TEST_F(ProgramPictureTest, TheFormatFollowsTheExtension) {
  const struct {
    const char* given;
    const char* written;
    const char* format;
  } cases[] = {{"plain", "plain.png", "png"},
               {"p.jpg", "p.jpg", "jpeg"},
               {"p.JPEG", "p.JPEG", "jpeg"},
               {"p.bmp", "p.bmp", "bmp"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const ProgramRun run = Tessaran({"--picture", Path(QString::fromLatin1(c.given)), "--size", "64x48"});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    QImageReader reader(Path(QString::fromLatin1(c.written)));
    EXPECT_EQ(reader.format(), c.format);
    EXPECT_EQ(reader.size(), QSize(64, 48));
  }
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), std::size(cases));

  const ProgramRun unknown =
      Tessaran({"--picture", Path(QStringLiteral("p.foo")), "XStep=abc"}, QStringLiteral("none"));
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(LastLine(unknown), CannotSave(Path(QStringLiteral("p.foo"))) + "no picture format is known for \".foo\"");
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("p.foo"))));
}

class ProgramNonRegularTargetTest : public ProgramPictureTest, public ::testing::WithParamInterface<NodeKind> {};

// Run as root, the program used to replace a device node or a FIFO with its picture.
TEST_P(ProgramNonRegularTargetTest, IsLeftAsItWas) {
  const QString path = Path(QStringLiteral("node.png"));
  if (const QString why = GetParam().make(path); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  const ProgramRun run = Tessaran({"--picture", path, "--size", "16x16"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(LastLine(run), CannotSave(path) + "it is not a regular file.");
  EXPECT_EQ(NodeType(path), GetParam().type);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"node.png"});
}

INSTANTIATE_TEST_SUITE_P(Nodes, ProgramNonRegularTargetTest, ::testing::ValuesIn(kNonRegularNodes),
                         [](const ::testing::TestParamInfo<NodeKind>& node) { return node.param.name; });

// Every frame's name is looked at before anything is drawn: a folder where
// the third is to go stops the run with no picture written, which the
// message shows by naming none.
TEST_F(ProgramPictureTest, AFolderWhereAFrameGoesStopsTheRunBeforeAnyPicture) {
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("f-0003.jpg")));
  const ProgramRun run = Tessaran({"--picture", Path(QStringLiteral("f.jpg")), "--frames", "5", "--size", "32x32"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(LastLine(run), CannotSave(Path(QStringLiteral("f-0003.jpg"))) + "it is not a regular file.");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"f-0003.jpg"});
}

// A frame that fails once others are written (here through a link into a
// folder that is not there) ends the run; the frames before it are kept, and
// the message says which.
TEST_F(ProgramPictureTest, FramesWrittenBeforeAFailureAreKeptAndNamed) {
  const QString third = Path(QStringLiteral("f-0003.png"));
  if (const QString why = MakeLink(Path(QStringLiteral("missing/f.png")), third); !why.isEmpty())
    GTEST_SKIP() << "no symbolic link: " << why.toStdString();
  const ProgramRun run = Tessaran({"--picture", Path(QStringLiteral("f.png")), "--frames", "5", "--size", "32x32"});
  EXPECT_EQ(run.status, 1);
  const std::string message = LastLine(run);
  EXPECT_EQ(message.rfind(CannotSave(third), 0), 0u) << message;
  EXPECT_TRUE(message.ends_with("; f-0001.png to f-0002.png were written before it and are kept, none after it."))
      << message;
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            QStringList({"f-0001.png", "f-0002.png", "f-0003.png"}));
  EXPECT_EQ(NodeType(third), std::filesystem::file_type::symlink);
  EXPECT_EQ(Picture(QStringLiteral("f-0002.png")).size(), QSize(32, 32));
}

}  // namespace
