#pragma once
// The window that "Help!" opens: what each page does, what the colours mean,
// the view's mouse and keys, the shortcuts, the names of the controls in
// scene files and on the command line, and the command line itself. A window
// of its own beside the main one, never modal; it only shows text, and
// Escape or Ctrl+W closes it.

#include <QWidget>

class HelpWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* owner);

  // Opens the help beside the window that `uncovered` is in, never over
  // `uncovered` itself; help that is open already is only brought to the front.
  void OpenBeside(const QWidget& uncovered);

  // The help's text as shown, without its markup.
  QString PlainText() const;

 private:
  void PlaceBeside(const QWidget& uncovered);
};
