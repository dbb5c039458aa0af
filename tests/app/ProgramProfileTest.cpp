// tessaran --profile and --legend, the program run as a user runs it: the
// profile's CSV against the formula, written without any display, failures
// that say why and leave no file; and a legend that changes a picture only
// inside its box.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <string>

#include "ProgramRun.h"
#include "../render/QuantityFormulas.h"

namespace {

class ProgramProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QString Path(const QString& name) const { return folder.filePath(name); }

  QTemporaryDir folder;
};

// Energy density of a bubble at x = 10 with Vs 2: each row's value against
// the formula, along the x axis at the grid's x and along y through x = 10.
TEST_F(ProgramProfileTest, TheProfileFollowsTheFormulaAndNeedsNoDisplay) {
  const QString path = Path(QStringLiteral("energy.csv"));
  const ProgramRun run =
      TessaranWithoutDisplay({"--profile", path, "SurfaceQuantity=EnergyDensity", "VsValue=2", "BubblePosition=10",
                              "XStep=20", "YStep=10", "WarpRadiusValue=40", "R2Value=8"});
  ASSERT_EQ(run.status, 0) << run.errors.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + 21 + 11);
  EXPECT_EQ(lines.front(), "axis,x,y,value");
  for (qsizetype k = 1; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k].toStdString());
    const QStringList fields = lines[k].split(u',');
    ASSERT_EQ(fields.size(), 4);
    const bool alongX = k <= 21;
    EXPECT_EQ(fields[0], alongX ? "x" : "y");
    const double x = fields[1].toDouble(), y = fields[2].toDouble(), value = fields[3].toDouble();
    EXPECT_EQ(x, alongX ? -150 + 15.0 * static_cast<double>(k - 1) : 10);
    EXPECT_EQ(y, alongX ? 0 : -150 + 30.0 * static_cast<double>(k - 22));
    const long double expected = FormulaValue(SurfaceQuantity::EnergyDensity, x - 10, y, {2, 40, 8, false});
    if (std::isnan(expected)) {
      EXPECT_EQ(fields[3], "nan");
    } else {
      EXPECT_NEAR(value, static_cast<double>(expected), 1e-12 * std::fabs(static_cast<double>(expected)));
    }
    if (alongX && x != 10) {
      EXPECT_EQ(fields[3], "-0");  // zero along the x axis, but for the centre
    }
  }
}

// As strict as --picture: a field that a frame would fail on, a value a
// field's rule would not keep, an option that does not belong, or a target
// that is not a regular file: status 1, the message, and no file.
TEST_F(ProgramProfileTest, AProfileThatFailsSaysWhyAndWritesNothing) {
  const struct {
    QStringList arguments;
    const char* message;
  } cases[] = {
      {{"XStep=abc"}, "XStep: 'abc' is not a valid integer value.\n"},
      {{"VsValue=0"}, "VsValue: The warp bubble speed must be a finite number greater than 0.\n"},
      {{"XStep=50000"}, "XStep: Grid too large: 50000 x 100 intervals (at most 8388608 segments)\n"},
      {{"AlphaPhoton=720"}, "AlphaPhoton=720: the angle must lie between -180 and 180.\n"},
      {{"SurfaceQuantity=Colour"}, "SurfaceQuantity=Colour"},
      {{"--legend"}, "--size, --frames, --samples and --legend go with --picture or --video\n"},
      {{"--picture", "p.png"}, "--picture, --video and --profile: give one of them\n"},
  };
  const QString path = Path(QStringLiteral("bad.csv"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    const ProgramRun run = TessaranWithoutDisplay(QStringList{"--profile", path} + c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
  }
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.csv")));
  const ProgramRun folderRun = TessaranWithoutDisplay({"--profile", Path(QStringLiteral("folder.csv"))});
  EXPECT_EQ(folderRun.status, 1);
  EXPECT_TRUE(folderRun.errors.endsWith("\": it is not a regular file.\n")) << folderRun.errors.toStdString();
}

// The pixels that differ between two pictures, as one rectangle.
QRect Differences(const QImage& a, const QImage& b) {
  QRect differences;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) differences |= QRect(x, y, 1, 1);
  return differences;
}

// With --legend the picture is the one without it but for a box at its
// top-left corner (8 pixels in), for the design's height and for a quantity alike.
TEST_F(ProgramProfileTest, TheLegendChangesAPictureOnlyInsideItsBox) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (make test runs it under xvfb-run)";
  for (const QString& quantity : {QStringLiteral("Height"), QStringLiteral("YorkTime")}) {
    SCOPED_TRACE(quantity.toStdString());
    const QStringList settings{"SurfaceQuantity=" + quantity, "BubblePosition=20", "ScrollBar2=215", "ScrollBar1=130"};
    const QString plain = Path(quantity + ".png"), legend = Path(quantity + "-legend.png");
    ASSERT_EQ(Tessaran(QStringList{"--picture", plain} + settings).status, 0);
    const ProgramRun run = Tessaran(QStringList{"--picture", legend, "--legend"} + settings);
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QImage without(plain), with(legend);
    ASSERT_EQ(with.size(), QSize(503, 453));
    const QRect box = Differences(without.convertToFormat(QImage::Format_RGB32), with.convertToFormat(QImage::Format_RGB32));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_EQ(box.topLeft(), QPoint(8, 8));
    EXPECT_LT(box.right(), 503 * 3 / 5);
    EXPECT_LT(box.bottom(), 453 / 2);
  }
}

}  // namespace
