/*
 * Runs the --profile command: it checks the target, builds the form hidden, applies the command
 * line, then reads the quantity profile and saves it as CSV.
 */
#include "app/ProfileFiles.h"

#include <QByteArrayView>

#include <exception>
#include <string>
#include <vector>

#include "anim/AnimationClock.h"
#include "app/CommandLine.h"
#include "app/CommandLineSetUp.h"
#include "app/ErrorDisplay.h"
#include "app/SafeFile.h"
#include "app/TForm1.h"
#include "render/QuantityProfile.h"

namespace {

void WriteFrom(const TForm1& form, const ProgramOptions& options) {
  std::vector<ProfilePoint> points;
  ReadQuantityProfile(form, BubblePosition, points);
  const std::string csv = ProfileCsv(points);
  SaveFileSafely(options.profile, QByteArrayView(csv.data(), static_cast<qsizetype>(csv.size())));
}

}  // namespace

int WriteProfile(const ProgramOptions& options) {
  std::vector<QString> reported;
  QString failure;
  try {
    CheckSaveTarget(options.profile);
    SetErrorBox([](const QString&) {});  // a profile draws nothing: no rendering device is set up for it
    TForm1 form;
    // From here on, errors that set-up reports are collected rather than shown, and the first one
    // becomes the failure when set-up fails.
    SetErrorBox([&reported](const QString& text) { reported.push_back(text); });
    if (SetUpFromCommandLine(form, options, reported)) WriteFrom(form, options);
    else failure = reported.front();
  } catch (const std::exception& error) {
    failure = ErrorBoxText(FailureMessage(error));
  }
  // The collecting box is removed on every path: success, failure or exception.
  SetErrorBox({});
  return failure.isEmpty() ? 0 : Failed(failure);
}
