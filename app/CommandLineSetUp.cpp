/*
 * Sets a hidden window up from the command line's scene file and settings, and turns a failure
 * into a line on standard error with status 1.
 */
#include "app/CommandLineSetUp.h"

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/TForm1.h"
#include "render/FieldError.h"

bool SetUpFromCommandLine(TForm1& form, const ProgramOptions& options, const std::vector<QString>& reported) {
  if (!reported.empty()) return false;
  if (!options.sceneFile.isEmpty()) form.OpenSceneFile(options.sceneFile, RuleFallback::Fails);
  if (!reported.empty()) return false;
  if (!options.settings.isEmpty()) form.ApplySettings(options.settings, RuleFallback::Fails);
  return reported.empty();
}

QString FailureMessage(const std::exception& error) {
  const auto* field = dynamic_cast<const FieldError*>(&error);
  // A FieldError's message is prefixed with its control's name and a colon; any other error keeps
  // its own text.
  const std::string named = field ? std::string(ControlName(field->Field())) + ": " + error.what() : error.what();
  return QString::fromStdString(named);
}

int Failed(const QString& message) {
  std::fputs((message + u'\n').toLocal8Bit().constData(), stderr);
  return 1;
}
