#pragma once
// The real program started as a user starts it from a shell, for the tests
// that run it end to end: its exit status and what it wrote on standard error.

#include <QString>
#include <QStringList>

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
