#pragma once
// The real program started as a user starts it from a shell, for the tests
// that run it end to end: its exit status and what it wrote on standard error.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

struct ProgramRun {
  int status = -1;  // -1 when it did not start, crashed or did not finish in time
  QString errors;
};

// On the X display of the test run; `glIntegration`, when given, is the Qt
// OpenGL integration to ask for ("none" leaves the program without OpenGL).
ProgramRun Tessaran(const QStringList& arguments, const QString& glIntegration = {});

// With no display at all, as on a server or in a terminal without X.
ProgramRun TessaranWithoutDisplay(const QStringList& arguments);

// The program's own message: Qt may warn before it.
std::string LastLine(const ProgramRun& run);

// Runs on the test run's X display that write into a folder of their own;
// skipped where there is no display.
class ProgramFilesTest : public ::testing::Test {
 protected:
  void SetUp() override;

  QString Path(const QString& name) const { return folder.filePath(name); }
  QImage Picture(const QString& name) const { return QImage(Path(name)).convertToFormat(QImage::Format_RGB32); }
  // The picture of these arguments, written to `name`.
  QImage Drawn(const QString& name, const QStringList& arguments);

  QTemporaryDir folder;
};
