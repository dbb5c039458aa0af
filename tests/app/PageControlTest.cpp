/*
 * Tests a PageControl in a 185-pixel-wide window holding six tabs, where not every tab is visible
 * at once. SetUp shows the window active, since the page keys are window shortcuts. It then takes
 * the two tool buttons in the top-right corner widget as the previous and next arrows. The tests
 * click those arrows, send arrow keys to the tab bar, and send Ctrl+PageUp and Ctrl+Tab to the
 * current page. After each step they check the current index and which tabs are visible.
 */
#include "app/PageControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

class PageControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    pages = new PageControl(window.get());
    pages->setGeometry(0, 0, 185, 200);
    for (const char* caption : {"View", "Graph Controls", "Metric ", "Laser Beam", "Animation", "Metric Values"})
      pages->addTab(new QLabel(QString::fromLatin1(caption)), QString::fromLatin1(caption));
    window->show();
    window->activateWindow();  // the page keys are the window's shortcuts: they need it active
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The first button found is taken as previous and the second as next. The ASSERT ends the test
    // if the corner holds any other number of buttons.
    const auto arrows = pages->cornerWidget(Qt::TopRightCorner)->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    previous = arrows[0];
    next = arrows[1];
  }

  QTabBar* Bar() const { return pages->tabBar(); }

  std::unique_ptr<QWidget> window;
  PageControl* pages = nullptr;
  QToolButton* previous = nullptr;
  QToolButton* next = nullptr;
};

// The arrows walk through every page, the run of tabs following, and stop at
// either end.
TEST_F(PageControlTest, ArrowsStepThroughEveryPageAndStopAtTheEnds) {
  pages->setCurrentIndex(0);
  EXPECT_FALSE(previous->isEnabled());
  for (int page = 1; page < pages->count(); ++page) {
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), page);
    EXPECT_TRUE(Bar()->isTabVisible(page));
  }
  EXPECT_FALSE(next->isEnabled());
  // The next arrow is disabled on the last page, so this click leaves the index where it was.
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(pages->currentIndex(), pages->count() - 1);
  for (int page = pages->count() - 2; page >= 0; --page) {
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), page);
    EXPECT_TRUE(Bar()->isTabVisible(page));
  }
  EXPECT_FALSE(previous->isEnabled());
}

// A plain tab bar's keys skip hidden tabs; these reach them.
TEST_F(PageControlTest, KeysReachPagesOutsideTheRun) {
  // On page 4, tab 5 lies outside the visible run, which the ASSERT confirms. The Right key must
  // therefore reach a hidden tab.
  pages->setCurrentIndex(4);
  ASSERT_FALSE(Bar()->isTabVisible(5));
  Bar()->setFocus();
  QTest::keyClick(Bar(), Qt::Key_Right);
  EXPECT_EQ(pages->currentIndex(), 5);
  QTest::keyClick(Bar(), Qt::Key_Left);
  EXPECT_EQ(pages->currentIndex(), 4);
  // These keys go to the page widget, not the bar. Ctrl+PageUp steps back one page and Ctrl+Tab
  // forward one.
  QTest::keyClick(pages->currentWidget(), Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(pages->currentIndex(), 3);
  QTest::keyClick(pages->currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(pages->currentIndex(), 4);
  // Returning to page 0 brings the run back to the start, so tab 5 is hidden again.
  pages->setCurrentIndex(0);
  EXPECT_TRUE(Bar()->isTabVisible(0));
  EXPECT_FALSE(Bar()->isTabVisible(5));
}

}  // namespace
