// The numbers of the picture in the window: the legend's key and menu, the
// value under the pointer in the view's corner, and the profile window with
// its CSV; and the legend as it is painted over a picture.

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QChartView>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "SpecialFiles.h"
#include "anim/AnimationClock.h"
#include "app/LegendPainter.h"
#include "app/PointerReadout.h"
#include "app/ProfileWindow.h"
#include "d3d/D3DMatrix.h"
#include "d3d/DeviceSetup.h"
#include "render/PointedValue.h"
#include "render/QuantityProfile.h"
#include "render/RenderFrame.h"

namespace {

class PictureNumbersTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
  }

  QString Readout() const {
    const QLabel* label = &form->Readout().Label();
    return label->isHidden() ? QString() : label->text();
  }

  void MovePointer(QPointF logical) {
    QMouseEvent move(QEvent::MouseMove, logical, form->PanelViewPort->mapToGlobal(logical), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->PanelViewPort, &move);
    QCoreApplication::processEvents();  // the readout follows the pointer from the event loop
  }

  // Where the last frame drew the grid point (x, y), in logical pixels of the view.
  QPointF DrawnPlace(float x, float y) const {
    LineVertex drawn{};
    for (const DeviceCall& call : *log)
      if (call.op == DeviceOp::DrawPrimitiveUP)
        for (const LineVertex& vertex : call.vertices)
          if (vertex.X == x && vertex.Y == y) drawn = vertex;
    const D3DMATRIX transform = MatrixMultiply(
        FrameViewMatrix(*form), ProjectionMatrix(form->PanelWidth(), form->PanelHeight(), DisplayMode));
    const std::optional<PicturePoint> place =
        ProjectedPoint(transform, drawn.X, drawn.Y, drawn.Z, form->PanelWidth(), form->PanelHeight());
    EXPECT_TRUE(place);
    const qreal scale = form->PanelViewPort->devicePixelRatioF();
    return place ? QPointF(place->x / scale, place->y / scale) : QPointF();
  }

  QTemporaryDir folder;
};

// L on the view, or the menu's check, shows and hides the legend; typed into
// a field, L is only a letter. Off at the start: the view is as designed.
TEST_F(PictureNumbersTest, TheLegendKeyWorksOnTheViewAndNotInAField) {
  CreateActiveForm();
  EXPECT_FALSE(form->LegendShown());
  form->PanelViewPort->setFocus();
  QTest::keyClick(form->PanelViewPort, Qt::Key_L);
  EXPECT_TRUE(form->LegendShown());
  EXPECT_TRUE(form->LegendAction->isChecked());
  QTest::keyClick(form->PanelViewPort, Qt::Key_L);
  EXPECT_FALSE(form->LegendShown());

  form->OptionsPages->setCurrentWidget(form->TabSheet6);
  form->RhoValue->setFocus();
  QTest::keyClick(form->RhoValue, Qt::Key_L);
  EXPECT_FALSE(form->LegendShown());
  EXPECT_EQ(form->RhoValue->text(), QStringLiteral("l0.1"));  // typed where the cursor stood
  EXPECT_TRUE(errors.empty());
}

// Over a grid point the frame drew, the corner shows that point's x, y and
// value; as the bubble moves under a pointer that stands still, the value
// follows; off the surface, or once the pointer leaves, nothing shows.
TEST_F(PictureNumbersTest, ThePointerOverAGridPointShowsItsValueInTheViewsCorner) {
  CreateForm();
  form->ShowQuantity(SurfaceQuantity::YorkTime);
  form->Timer1Timer();
  const QPointF place = DrawnPlace(27, 15);
  MovePointer(place);
  const qreal scale = form->PanelViewPort->devicePixelRatioF();
  const std::optional<PointedValue> pointed =
      ValueUnderPointer(*form, DisplayMode, 0, place.x() * scale, place.y() * scale);
  ASSERT_TRUE(pointed);
  EXPECT_EQ(pointed->x, 27);
  EXPECT_EQ(pointed->y, 15);
  EXPECT_EQ(Readout(), QString::fromStdString(PointedValueText(*pointed, SurfaceQuantity::YorkTime, ".")));
  // Ahead of the bubble space contracts; once the bubble has passed the point, it expands there.
  EXPECT_TRUE(Readout().startsWith(QStringLiteral("x = 27   y = 15   York Time = \u2212")));

  BubblePosition = 40;
  form->Timer1Timer();
  EXPECT_TRUE(Readout().startsWith(QStringLiteral("x = 27   y = 15   York Time = "))) << Readout().toStdString();
  EXPECT_FALSE(Readout().startsWith(QStringLiteral("x = 27   y = 15   York Time = \u2212")));

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(form->PanelViewPort, &leave);
  EXPECT_EQ(Readout(), QString());

  MovePointer(QPointF(2, 2));  // the default view's top-left corner lies beyond the surface
  EXPECT_EQ(Readout(), QString());
  EXPECT_TRUE(errors.empty());
}

// Opened from the view's menu, the window plots the profiles of the picture
// shown and follows the next; Save CSV… writes what it shows when chosen.
TEST_F(PictureNumbersTest, TheProfileWindowFollowsThePictureAndSavesWhatItShows) {
  CreateForm();
  form->ShowQuantity(SurfaceQuantity::Shape);
  form->Timer1Timer();
  form->ProfilesAction->trigger();
  auto* profiles = form->findChild<ProfileWindow*>();
  ASSERT_NE(profiles, nullptr);
  EXPECT_TRUE(profiles->isVisible());
  std::vector<ProfilePoint> expected;
  ReadQuantityProfile(*form, 0, expected);
  EXPECT_EQ(ProfileCsv(profiles->Points()), ProfileCsv(expected));
  int plotted = 0;
  for (const QChartView* view : profiles->findChildren<QChartView*>())
    for (QAbstractSeries* series : view->chart()->series()) plotted += static_cast<int>(static_cast<QLineSeries*>(series)->count());
  EXPECT_EQ(plotted, 101 + 101);  // the shape has a value everywhere

  BubblePosition = 30;
  form->ShowQuantity(SurfaceQuantity::G00);
  form->Timer1Timer();
  ReadQuantityProfile(*form, 30, expected);
  EXPECT_EQ(ProfileCsv(profiles->Points()), ProfileCsv(expected));

  chosenPath = folder.filePath(QStringLiteral("profile.csv"));
  profiles->findChild<QPushButton*>(QStringLiteral("SaveCsv"))->click();
  EXPECT_EQ(dialogs, std::vector<FileDialog>({FileDialog::SaveProfile}));
  QFile saved(chosenPath);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll().toStdString(), ProfileCsv(expected));
  EXPECT_TRUE(errors.empty());
}

// The save refuses what is not a regular file, as every save of the program does.
TEST_F(PictureNumbersTest, SaveCsvReplacesOnlyARegularFile) {
  CreateForm();
  form->Timer1Timer();
  form->ProfilesTriggered();
  auto* profiles = form->findChild<ProfileWindow*>();
  ASSERT_NE(profiles, nullptr);
  chosenPath = folder.filePath(QStringLiteral("fifo.csv"));
  if (const QString why = MakeFifo(chosenPath); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  profiles->SaveCsvTriggered();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors.front().endsWith(QStringLiteral("it is not a regular file."))) << errors.front().toStdString();
  EXPECT_EQ(NodeType(chosenPath), std::filesystem::file_type::fifo);
}

// A picture of stripes, so that any change shows.
QImage Stripes(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, (x / 3 + y / 5) % 2 ? 0xFFFFFFFFu : 0xFF204080u);
  return picture;
}

QuantityLegend YorkTimeLegend() {
  QuantityLegend legend;
  legend.quantity = SurfaceQuantity::YorkTime;
  legend.range = {-0.0231L, 0.0231L};
  legend.largest = 0.0231L;
  legend.heightScale = 25.5L / legend.largest;
  legend.wallThickness = 4 * 50.0L / 102;
  legend.wallSigma = 1.02L;
  legend.bubblePosition = 24;
  return legend;
}

// Painted at the top-left corner and nowhere else, dark but letting the
// picture show through, the same every time, and twice the size at twice
// the scale.
TEST(LegendPainterTest, TheLegendChangesOnlyItsBoxAtTheTopLeftAndLetsThePictureShowThrough) {
  const QImage original = Stripes(QSize(503, 453));
  QImage painted = original;
  const QRect box = PaintLegend(painted, YorkTimeLegend());
  EXPECT_EQ(box.topLeft(), QPoint(8, 8));
  EXPECT_LT(box.width(), original.width() * 3 / 5);
  EXPECT_LT(box.height(), original.height() / 2);
  int changed = 0;
  for (int y = 0; y < original.height(); ++y)
    for (int x = 0; x < original.width(); ++x) {
      const bool differs = painted.pixel(x, y) != original.pixel(x, y);
      if (!box.contains(x, y)) {
        ASSERT_FALSE(differs) << x << ", " << y;
      }
      changed += differs;
    }
  EXPECT_GT(changed, box.width() * box.height() * 9 / 10);
  // A corner of the box holds no text: white under it shows as a grey, not as black.
  const QRgb corner = painted.pixel(box.left() + 1, box.top() + 1);
  const QRgb under = original.pixel(box.left() + 1, box.top() + 1);
  EXPECT_LT(qGray(corner), qGray(under));
  EXPECT_GT(qGray(corner), qGray(under) / 5);

  QImage again = original;
  PaintLegend(again, YorkTimeLegend());
  EXPECT_EQ(again, painted);
  QImage large = Stripes(QSize(1006, 906));
  const QRect doubled = PaintLegend(large, YorkTimeLegend(), 2);
  EXPECT_NEAR(doubled.width(), 2 * box.width(), 12);
  EXPECT_NEAR(doubled.height(), 2 * box.height(), 12);
}

// A picture smaller than the legend keeps the part it has room for.
TEST(LegendPainterTest, ASmallPictureTakesWhatFits) {
  QImage small = Stripes(QSize(40, 30));
  const QRect box = PaintLegend(small, YorkTimeLegend());
  EXPECT_EQ(box, QRect(8, 8, 32, 22));
}

}  // namespace
