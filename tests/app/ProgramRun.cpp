/*
 * Starts the built program as a child process and keeps its exit status and standard error.
 * Tessaran asks Qt for its X platform and, when given, a GL integration; TessaranWithoutDisplay
 * strips every display variable; both go through Run. ProgramFilesTest skips without DISPLAY, and
 * Drawn writes a picture and reads it back.
 */
#include "ProgramRun.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace {

ProgramRun Run(const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(TESSARAN_PROGRAM), arguments);
  // A start slower than 10 s or a run longer than 120 s returns the default ProgramRun: status -1
  // and no errors.
  if (!program.waitForStarted(10000) || !program.waitForFinished(120000)) return {};
  // A crash gives -1 rather than its exit code.
  return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
          QString::fromLocal8Bit(program.readAllStandardError())};
}

}  // namespace

ProgramRun Tessaran(const QStringList& arguments, const QString& glIntegration) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  if (!glIntegration.isEmpty()) environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), glIntegration);
  return Run(arguments, environment);
}

ProgramRun TessaranWithoutDisplay(const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Without these Qt has no display to find, as on a server.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
  return Run(arguments, environment);
}

// trimmed drops the closing newline, so the last section is the last line with text.
std::string LastLine(const ProgramRun& run) { return run.errors.trimmed().section(u'\n', -1).toStdString(); }

void ProgramFilesTest::SetUp() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (make test runs it under xvfb-run)";
  ASSERT_TRUE(folder.isValid());
}

QImage ProgramFilesTest::Drawn(const QString& name, const QStringList& arguments) {
  const ProgramRun run = Tessaran(QStringList{QStringLiteral("--picture"), Path(name)} + arguments);
  // EXPECT rather than ASSERT, since gtest's ASSERT only works in functions returning void.
  EXPECT_EQ(run.status, 0) << run.errors.toStdString();
  return Picture(name);
}
