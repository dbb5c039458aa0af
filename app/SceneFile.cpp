/*
 * Turns the window's settings into NAME=VALUE text and back. The list of names and kinds comes
 * from the window design, built once; each read setting is checked against its kind, and
 * NotTakenProblem separately checks what its control would keep. ReadScene goes line by line and
 * stops at the first line that fails, and NumberText and ParseNumberText carry numbers in
 * hexadecimal so that their bits survive. Lines quoted in messages are shortened between code
 * points.
 */
#include "app/SceneFile.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <system_error>

#include "render/ParseFieldFloat.h"
#include "render/ParseFieldInteger.h"

namespace {

// Every control a scene holds, in the window's order, each view slider just
// before its field; then what the surface shows, smooth lines and the two numbers.
std::vector<SceneName> MakeSceneNames() {
  std::vector<SceneName> names;
  for (const ControlDesign& design : WindowDesign()) {
    // A scroll bar that has a slider design is skipped here because its field pushes it just
    // before itself, so each slider is listed once.
    if (!design.scene || (design.kind == ControlKind::ScrollBar && design.slider)) continue;
    if (design.slider) names.push_back({Design(*design.slider).name, SceneKind::Slider});
    names.push_back({design.name, *design.scene});
  }
  names.push_back({SceneQuantityName(), SceneKind::Quantity});
  names.push_back({SceneSmoothLinesName(), SceneKind::Samples});
  for (const SceneNumber number : {SceneNumber::Position, SceneNumber::Step})
    names.push_back({SceneNumberName(number), SceneKind::Number});
  return names;
}

const std::vector<SceneName>& SceneNameList() {
  // Built on first use and kept for the program's life; every lookup and SceneNames share this one
  // list.
  static const std::vector<SceneName> names = MakeSceneNames();
  return names;
}

constexpr std::string_view kHeading = "# Tessaran scene: one NAME=VALUE per line, the value up to the line's end\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kShownLineLength = 80;  // code points of a line quoted in a message

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates
// or code points above U+10FFFF.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The length comes from the lead byte: 0xC0, 0xC1 (always overlong) and 0xF5 upward give 0 and
    // fail; for example, a lead of 0xE2 gives 3.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    // A sequence cut off by the end of the text fails too.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    const auto second = static_cast<unsigned char>(length > 1 ? text[i + 1] : 0);
    // Limits on the second byte: after 0xE0 and 0xF0 they refuse overlong forms, after 0xED
    // surrogates, after 0xF4 code points above U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
      return false;
    i += length;
  }
  return true;
}

// An empty line counts as blank as well.
bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// At most kShownLineLength code points, cut between two of them.
std::string Shortened(std::string_view line) {
  std::size_t points = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Continuation bytes are not counted, so the cut falls just before a lead byte. A line of 81
    // ASCII characters keeps its first 80 plus the ellipsis; one of exactly 80 is returned
    // unchanged.
    if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
    if (points++ == kShownLineLength) return std::string(line.substr(0, i)) + "\xE2\x80\xA6";  // …
  }
  return std::string(line);
}

// Built in place: GCC 12 with the hardening flags of Debian's package build
// warns falsely (-Wrestrict) about "\"" + std::string(text) at -O3.
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

std::optional<std::string> ValueProblem(SceneKind kind, const SceneSetting& setting) {
  const std::string& value = setting.value;
  switch (kind) {
    case SceneKind::Text:
      if (!IsUtf8(value)) return setting.name + " takes UTF-8 text";
      return std::nullopt;
    case SceneKind::Slider:
      if (!TryParseFieldInteger(value)) return setting.name + " takes a whole number";
      return std::nullopt;
    case SceneKind::Choice:
      // Only the exact texts "0" and "1" pass: " 1" or "01" are refused.
      if (value != "0" && value != "1") return setting.name + " takes 1 (chosen) or 0 (not chosen)";
      return std::nullopt;
    case SceneKind::Number:
      if (!ParseNumberText(value)) return setting.name + " takes a number such as 0x8p-2, 2.5 or inf";
      return std::nullopt;
    case SceneKind::Quantity:
      if (!FindSurfaceQuantity(value)) return setting.name + " takes " + QuantityNameList();
      return std::nullopt;
    case SceneKind::Samples: {
      const std::optional<std::int32_t> samples = TryParseFieldInteger(value);
      // Accepts 0 to kMostSmoothLineSamples inclusive.
      if (!samples || *samples < 0 || *samples > kMostSmoothLineSamples)
        return setting.name + " takes 0 (plain lines) or the samples per pixel, up to " +
               std::to_string(kMostSmoothLineSamples);
      return std::nullopt;
    }
  }
  // Reached only for a kind outside the enumerators.
  return std::nullopt;
}

// A view slider, or a field whose rule keeps whole numbers within a range.
bool KeepsWholeNumbers(const ControlDesign& design) {
  return design.kind == ControlKind::ScrollBar || design.rule != FieldRule::None;
}

std::optional<std::string> WholeNumberProblem(const ControlDesign& design, std::string_view value) {
  const IntegerRange range = design.range;
  const std::optional<std::int32_t> number = TryParseFieldInteger(value);
  // With a range of 0 to 90, "45" passes, "120" gets "must lie between 0 and 90" and "abc" gets
  // "must be a whole number between 0 and 90".
  if (number && *number >= range.lowest && *number <= range.highest) return std::nullopt;
  const std::string what(design.quantity);
  // With kAnyInteger no bounds are named, since any whole number passes.
  if (range == kAnyInteger) return what + " must be a whole number";
  const std::string bounds = std::to_string(range.lowest) + " and " + std::to_string(range.highest);
  return number ? what + " must lie between " + bounds : what + " must be a whole number between " + bounds;
}

}  // namespace

std::span<const SceneName> SceneNames() { return SceneNameList(); }

std::optional<SceneKind> SceneKindOf(std::string_view name) {
  for (const SceneName& known : SceneNameList())
    if (known.name == name) return known.kind;
  return std::nullopt;
}

std::optional<std::string> SettingProblem(const SceneSetting& setting) {
  const std::optional<SceneKind> kind = SceneKindOf(setting.name);
  if (!kind) return "no control or value is named " + Quoted(Shortened(setting.name));
  return ValueProblem(*kind, setting);
}

std::optional<std::string> NotTakenProblem(const SceneSetting& setting, std::string_view decimalSeparator) {
  const std::optional<Control> control = FindControl(setting.name);
  // Names without a control (quantity, smooth lines, position, step) have no fallback to report.
  if (!control) return std::nullopt;
  if (KeepsWholeNumbers(Design(*control))) return WholeNumberProblem(Design(*control), setting.value);
  // Only the time interval converts with the decimal separator, so only its ConversionError is
  // passed on as the problem.
  if (*control == Control::TimeIntervalValue) {
    try {
      ParseFieldFloat(setting.value, decimalSeparator);
    } catch (const ConversionError& error) {
      return error.what();
    }
  }
  return std::nullopt;
}

std::optional<SceneSetting> SplitSetting(std::string_view text) {
  // The split is at the first "=", so "A=b=c" gives name "A" and value "b=c".
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return SceneSetting{std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

SceneRead ReadScene(std::string_view text) {
  // Only one mark at the very start is dropped.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  SceneRead read;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line end takes the rest of the text.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank and comment lines are skipped, so numbers match the file's own lines.
    ++lineNumber;
    // Drops the carriage return of a CRLF line end.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (IsBlank(line) || line.starts_with('#')) continue;
    std::optional<SceneSetting> setting = SplitSetting(line);
    std::optional<std::string> problem = setting ? SettingProblem(*setting) : "it is not NAME=VALUE";
    // Settings read so far are dropped with the error, so a scene applies whole or not at all.
    if (problem) return {{}, SceneLineError{lineNumber, std::string(line), std::move(*problem)}};
    read.settings.push_back(std::move(*setting));
  }
  return read;
}

bool FitsOnOneLine(std::string_view value) { return value.find_first_of("\r\n") == std::string_view::npos; }

std::string WriteScene(const std::vector<SceneSetting>& settings) {
  std::string text(kHeading);
  // Values are written unescaped, so callers must keep to FitsOnOneLine.
  for (const SceneSetting& setting : settings) text += setting.name + '=' + setting.value + '\n';
  return text;
}

std::string NumberText(Extended value) {
  // The sign is taken apart from the digits, so -0 and a negative NaN keep it; to_chars is given
  // the magnitude.
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  char digits[64];
  const std::to_chars_result written =
      std::to_chars(std::begin(digits), std::end(digits), std::fabs(value), std::chars_format::hex);
  return sign + "0x" + std::string(digits, written.ptr);
}

// from_chars reads no "0x" and no "+", and would take a second sign after ours.
std::optional<Extended> ParseNumberText(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  std::chars_format format = std::chars_format::general;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    format = std::chars_format::hex;
  }
  // An empty rest ("-" or "0x") and a second sign ("--1", "+-2") are refused.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  // Also refuses "0xnan", which from_chars in hex form would otherwise read.
  if (format == std::chars_format::hex && !std::isxdigit(static_cast<unsigned char>(text.front())) &&
      text.front() != '.')
    return std::nullopt;  // not "0xinf"
  Extended value = 0;
  const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value, format);
  // Trailing characters ("2.5x") and a value out of range both fail.
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
  // Negation after reading also gives "-nan" and "-0x0p+0" their sign back.
  return negative ? -value : value;
}

std::string SceneFileErrorMessage(std::string_view fileName, const SceneLineError& error) {
  return "Cannot open the scene " + Quoted(fileName) + ": line " + std::to_string(error.lineNumber) + ", " +
         Quoted(Shortened(error.line)) + ": " + error.problem;
}

std::string SceneArgumentErrorMessage(std::string_view argument, std::string_view problem) {
  return "Cannot apply " + Quoted(Shortened(argument)) + ": " + std::string(problem);
}

std::string NotTakenMessage(const SceneSetting& setting, std::string_view problem) {
  // Name and value are joined before shortening, so the limit applies to the setting as a whole.
  return Shortened(setting.name + "=" + setting.value) + ": " + std::string(problem);
}
