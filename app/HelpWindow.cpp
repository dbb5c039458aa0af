#include "app/HelpWindow.h"

#include <QFile>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/WindowPlacement.h"

namespace {

const QSize kHelpSize(560, 620);

QString HelpText() {
  QFile file(QStringLiteral(":/help/help.html"));
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("The help text is missing from this build.");
  return QString::fromUtf8(file.readAll());
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Tessaran Help"));
  auto* text = new QTextBrowser(this);
  text->setObjectName(QStringLiteral("HelpText"));
  text->setOpenLinks(false);
  text->setHtml(HelpText());
  text->setFocus();  // the keys scroll the text as soon as it opens
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text);
  resize(kHelpSize);
  auto* closing = new QShortcut(this);
  closing->setKeys({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ControlModifier | Qt::Key_W)});
  connect(closing, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::OpenBeside(const QWidget& uncovered) {
  if (!isVisible()) PlaceBeside(uncovered);
  show();
  raise();
  activateWindow();
}

// Placed afresh at each opening, as the main window may have moved; its
// frame is known only once a window has been shown.
void HelpWindow::PlaceBeside(const QWidget& uncovered) { MoveBeside(*this, uncovered, kHelpSize); }

QString HelpWindow::PlainText() const { return findChild<QTextBrowser*>()->toPlainText(); }
