#include "app/HelpWindow.h"

#include <QFrame>
#include <QKeySequence>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include "FormFixture.h"
#include "app/SceneFile.h"

namespace {

using HelpWindowTest = FormFixture;

// Help! opens one window beside the main one, never modal, and brings the
// same one back; the frames it leaves alone are checked with the other inert controls.
TEST_F(HelpWindowTest, HelpOpensOneNonModalWindowAndRaisesIt) {
  CreateForm();
  form->show();
  form->Button2->click();
  const QList<HelpWindow*> opened = form->findChildren<HelpWindow*>();
  ASSERT_EQ(opened.size(), 1);
  HelpWindow* help = opened.front();
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->isWindow());
  EXPECT_EQ(help->windowModality(), Qt::NonModal);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  help->close();
  form->Button2->click();
  EXPECT_EQ(form->findChildren<HelpWindow*>(), QList<HelpWindow*>{help});
  EXPECT_TRUE(help->isVisible());
  form->Button2->click();
  EXPECT_EQ(form->findChildren<HelpWindow*>().size(), 1);
  EXPECT_TRUE(errors.empty());
}

// The topics a user comes to the help for.
TEST_F(HelpWindowTest, TheHelpCoversThePagesColoursViewShortcutsScenesAndCommandLine) {
  CreateForm();
  form->Button2->click();
  const QString text = form->findChild<HelpWindow*>()->PlainText();
  for (const char* topic : {"Graph Controls", "Laser Beam", "Camera Placement", "Metric Values", "Frame choice",
                            "do not change the picture", "Red", "Blue", "Green", "Pale gold", "Drag", "Wheel",
                            "Page Up", "Ctrl+S", "Ctrl+Shift+C", "Ctrl+O", "Ctrl+Shift+S", "Ctrl+Q", "Ctrl+W",
                            "NAME=VALUE", "BubblePosition", "--picture", "--frames", "Ship Frame", "looks at",
                            "Warp Bubble Speed Vs", "Warp Bubble Radius", "2*(R+1) Parameter", "second metric",
                            "first metric", "York Time", "Energy Density", "Show Legend", "Profiles", "Save CSV",
                            "--legend", "--profile", "Hover"}) {
    EXPECT_TRUE(text.contains(QString::fromLatin1(topic))) << topic;
  }
}

class OpenHelpTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    CreateActiveForm();
    help = OpenHelp();
    ASSERT_NE(help, nullptr);
  }

  HelpWindow* help = nullptr;
};

// Beside the main window, or over its view, but never over the control panel.
TEST_F(OpenHelpTest, HelpLeavesTheControlPanelUncovered) {
  const QRect panel(form->Panel1->mapToGlobal(QPoint(0, 0)), form->Panel1->size());
  EXPECT_FALSE(help->frameGeometry().intersects(panel)) << "help at " << help->x() << ", " << help->y();
  EXPECT_TRUE(form->screen()->availableGeometry().contains(help->frameGeometry()));
}

// The command line's synopsis wraps like the rest of the text: reading the
// help never needs scrolling sideways.
TEST_F(OpenHelpTest, HelpNeedsNoSidewaysScrolling) {
  const auto* text = help->findChild<QTextBrowser*>();
  EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0) << "at a width of " << text->viewport()->width();
  EXPECT_TRUE(help->PlainText().contains(QStringLiteral("[--picture")));
}

// What a scene file or the command line calls each control can be looked up
// in the help: every name a scene holds, as a whole word.
TEST_F(OpenHelpTest, HelpNamesEverySettingASceneHolds) {
  const QString text = help->PlainText();
  for (const SceneName& name : SceneNames()) {
    const QString word = QString::fromLatin1(name.name.data(), static_cast<qsizetype>(name.name.size()));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word)))) << name.name;
  }
}

// Escape and Ctrl+W close the help, whatever in it has the focus; the main
// window stays, and Help! brings the same window back.
TEST_F(OpenHelpTest, EscapeAndCtrlWCloseTheHelp) {
  for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), Qt::ControlModifier | Qt::Key_W}) {
    SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
    ASSERT_EQ(OpenHelp(), help);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(help->isAncestorOf(focused));
    QTest::keyClick(focused, keys.key(), keys.keyboardModifiers());
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(form->isVisible());
  }
  EXPECT_EQ(form->findChildren<HelpWindow*>().size(), 1);
}

}  // namespace
