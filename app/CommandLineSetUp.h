#pragma once
// What the command line's outputs (pictures, profiles) share: the window,
// built hidden, set up from the scene file and the settings with every value
// checked, and a failure told on standard error.

#include <QString>

#include <exception>
#include <vector>

class TForm1;
struct ProgramOptions;

// Nobody sees the window here, so a value that a field's rule would put its
// default back for fails instead. The scene file, then the settings; each
// step goes on only while `reported` (what the error box was given) is empty.
bool SetUpFromCommandLine(TForm1& form, const ProgramOptions& options, const std::vector<QString>& reported);

// The window leads the user to a field that fails; here the message names it.
QString FailureMessage(const std::exception& error);

// Prints the message on standard error and gives the status 1.
int Failed(const QString& message);
