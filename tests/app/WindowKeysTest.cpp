// The keys that work anywhere in the window, whichever control has the focus.

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "app/HelpWindow.h"
#include "app/WindowScene.h"

namespace {

struct PageKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int step;
};

const PageKey kPageKeys[] = {
    {"Ctrl+Page Down", Qt::Key_PageDown, Qt::ControlModifier, 1},
    {"Ctrl+Page Up", Qt::Key_PageUp, Qt::ControlModifier, -1},
    {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
    {"Ctrl+Shift+Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, -1},
    {"Ctrl+Shift+Tab as X11 reports it", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
};

// Controls of every kind, those that take Page Up/Down, Tab or typing for
// themselves among them, each with the page it is shown on (the view has
// none: the last but one page is current, so that the next one is outside the
// tab row's run).
const struct {
  const char* name;
  int page;
} kFocusedControls[] = {
    {"Metric", 2},     {"gij", 2},       {"AlcubierreMetric", 2},    {"XStep", 1},
    {"ScrollBar3", 0}, {"ZoomValue", 0}, {"TimeIntervalValue", 4},   {"Button1", 4},
    {"VsValue", 5},    {"Button2", 3},   {"qt_tabwidget_tabbar", 3}, {"PanelViewPort", 4},
};

struct Untouched {
  std::vector<SceneSetting> scene;
  int row;
  int column;
  QString formula;
  bool operator==(const Untouched&) const = default;
};

class WindowKeysTest : public FormFixture {
 protected:
  Untouched Controls() const {
    return {ReadWindowScene(*form), form->Metric->currentRow(), form->Metric->currentColumn(), form->gij->text()};
  }
};

// The page keys step the pages from every control, pages outside the tab
// row's run included, and the focused control does nothing with them: the
// grid keeps its cell, a slider its position, the view its zoom.
TEST_F(WindowKeysTest, PageKeysStepThePagesWhateverHasTheFocus) {
  CreateActiveForm();
  for (const auto& control : kFocusedControls) {
    auto* widget = form->findChild<QWidget*>(QString::fromLatin1(control.name));
    ASSERT_NE(widget, nullptr) << control.name;
    for (const PageKey& key : kPageKeys) {
      SCOPED_TRACE(std::string(key.name) + " on " + control.name);
      form->OptionsPages->setCurrentIndex(control.page);
      widget->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), widget);
      const Untouched before = Controls();
      QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
      EXPECT_EQ(form->OptionsPages->currentIndex(), std::clamp(control.page + key.step, 0, 5));
      EXPECT_TRUE(Controls() == before);
    }
  }
  EXPECT_TRUE(errors.empty());
}

// Sees the close events a window gets, as its close button sends one.
class CloseEvents : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) ++count;
    return false;
  }
};

// Ctrl+Q closes the main window as its close button does, from a field and
// from the help. The help belongs to the main window, so that it does not
// keep the program running once the main window is closed.
TEST_F(WindowKeysTest, CtrlQClosesTheWindowFromAnywhere) {
  for (const bool fromHelp : {false, true}) {
    SCOPED_TRACE(fromHelp ? "from the help" : "from a field");
    CreateActiveForm();
    CloseEvents closes;
    form->installEventFilter(&closes);
    HelpWindow* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowHandle()->transientParent(), form->windowHandle());
    if (!fromHelp) {
      form->activateWindow();
      ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }));
      form->OptionsPages->setCurrentWidget(form->TabSheet2);
      form->XStep->setFocus();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(closes.count, 1);
    EXPECT_FALSE(form->isVisible());
  }
}

}  // namespace
