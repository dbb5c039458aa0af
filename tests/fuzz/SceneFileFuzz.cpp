// Any bytes as a scene file. Reading never fails other than by naming a line;
// what it reads, written again, reads back to the same settings; and every
// number it takes is written so that it reads back to the same bits. Each
// line is also taken as a command-line setting, which goes the same way, and
// is checked as pictures made from the command line check it. Every message
// built on the way names the problem it reports.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/SceneFile.h"
#include "render/FloatingPoint.h"
#include "tests/fuzz/FuzzFailure.h"

namespace {

void CheckNumberRoundTrip(const std::string& value) {
  const auto number = ParseNumberText(value);
  if (!number) return;
  const std::string written = NumberText(*number);
  const auto again = ParseNumberText(written);
  if (!again || !SameBits(*again, *number))
    FuzzFailure("'" + value + "' written as '" + written + "' does not read back to the same bits");
}

void CheckRoundTrip(const SceneRead& read) {
  for (const SceneSetting& setting : read.settings) {
    if (!FitsOnOneLine(setting.value)) return;  // such a value cannot be saved, and saving says so
    if (SceneKindOf(setting.name) == SceneKind::Number) CheckNumberRoundTrip(setting.value);
  }
  const SceneRead again = ReadScene(WriteScene(read.settings));
  if (again.error) FuzzFailure("a written scene fails at line " + std::to_string(again.error->lineNumber));
  if (again.settings != read.settings) FuzzFailure("a written scene reads back to other settings");
}

// A message starts as it should and ends with the problem it reports.
void CheckNamesProblem(const std::string& message, std::string_view start, std::string_view problem) {
  if (!message.starts_with(start) || !message.ends_with(": " + std::string(problem)))
    FuzzFailure("the message '" + message + "' does not report '" + std::string(problem) + "'");
}

void CheckLinesAsArguments(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const auto setting = SplitSetting(line);
    if (!setting) continue;
    if (const auto problem = SettingProblem(*setting)) {
      CheckNamesProblem(SceneArgumentErrorMessage(line, *problem), "Cannot apply \"", *problem);
    } else if (const auto untaken = NotTakenProblem(*setting, ".")) {
      CheckNamesProblem(NotTakenMessage(*setting, *untaken), "", *untaken);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SceneRead read = ReadScene(text);
  if (read.error) {
    if (read.error->lineNumber == 0 || !read.settings.empty())
      FuzzFailure("a failed read names no line or keeps settings");
    const std::string expected = "Cannot open the scene \"scene.txt\": line " + std::to_string(read.error->lineNumber);
    CheckNamesProblem(SceneFileErrorMessage("scene.txt", *read.error), expected, read.error->problem);
  } else {
    CheckRoundTrip(read);
  }
  CheckLinesAsArguments(text);
  return 0;
}
