#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

#include "app/PictureNames.h"

namespace {

constexpr int kLargestSide = 16384;
constexpr int kMostFrames = 1000000;

std::runtime_error Bad(const QString& message) { return std::runtime_error(message.toStdString()); }

QSize ParseSize(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,9})x([0-9]{1,9})$"));
  const QRegularExpressionMatch match = pattern.match(text);
  const int width = match.hasMatch() ? match.captured(1).toInt() : 0;
  const int height = match.hasMatch() ? match.captured(2).toInt() : 0;
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
    throw Bad(QStringLiteral("Bad --size \"%1\": give WIDTHxHEIGHT in device pixels, each from 1 to %2")
                  .arg(text)
                  .arg(kLargestSide));
  return {width, height};
}

int ParseFrames(const QString& text) {
  bool number = false;
  const int frames = text.toInt(&number);
  if (!number || frames < 1 || frames > kMostFrames || !text.front().isDigit())
    throw Bad(QStringLiteral("Bad --frames \"%1\": give a count from 1 to %2").arg(text).arg(kMostFrames));
  return frames;
}

// The first argument is the scene file unless it is a setting: one with a
// "=" that names no existing file.
void TakePositional(const QStringList& positional, ProgramOptions& options) {
  qsizetype first = 0;
  if (!positional.isEmpty() && (!positional.front().contains(u'=') || QFileInfo(positional.front()).isFile())) {
    options.sceneFile = positional.front();
    first = 1;
  }
  options.settings = positional.mid(first);
}

}  // namespace

namespace {

// Every option and argument the program takes, on one parser, so that the
// question asked before any display and the reading itself agree.
struct Parser {
  QCommandLineParser parser;
  QCommandLineOption help = parser.addHelpOption();
  QCommandLineOption version = parser.addVersionOption();
  QCommandLineOption picture{QStringLiteral("picture"),
                             QStringLiteral("Write the view as a picture instead of opening the window, in the "
                                            "format of FILE's extension (.png when it has none)."),
                             QStringLiteral("FILE")};
  QCommandLineOption size{QStringLiteral("size"),
                          QStringLiteral("The picture's size in device pixels (default %1x%2).")
                              .arg(kDesignViewWidth)
                              .arg(kDesignViewHeight),
                          QStringLiteral("WxH")};
  QCommandLineOption frames{
      QStringLiteral("frames"),
      QStringLiteral("Write N pictures, FILE-0001.png and on (with FILE's extension), the bubble moving by the "
                     "time step between them."),
      QStringLiteral("N")};
  QCommandLineOption legend{QStringLiteral("legend"),
                            QStringLiteral("Paint the legend over each picture, as L shows it over the view.")};
  QCommandLineOption profile{
      QStringLiteral("profile"),
      QStringLiteral("Write what the surface shows along the x axis and through the bubble's centre to FILE as "
                     "CSV (axis,x,y,value) instead of opening the window."),
      QStringLiteral("FILE")};

  Parser() {
    parser.setApplicationDescription(QStringLiteral(
        "Tessaran draws a warp bubble's space-time surface and a laser beam through it.\n"
        "A scene file and NAME=VALUE settings (a field, slider or radio button of the window by its\n"
        "name, BubblePosition or TimeStep) are applied in that order, as Open Scene applies them."));
    parser.addOptions({picture, size, frames, legend, profile});
    parser.addPositionalArgument(QStringLiteral("SCENE_FILE"), QStringLiteral("A scene file to open."),
                                 QStringLiteral("[SCENE_FILE]"));
    parser.addPositionalArgument(QStringLiteral("NAME=VALUE"), QStringLiteral("Settings applied after it."),
                                 QStringLiteral("[NAME=VALUE ...]"));
  }

  // --help-all is the help too: the program takes no options of Qt's own.
  bool AsksForHelp() const { return parser.isSet(help) || parser.isSet(QStringLiteral("help-all")); }
};

}  // namespace

bool AsksForHelpOrVersion(const QStringList& arguments) {
  Parser options;
  return options.parser.parse(arguments) && (options.AsksForHelp() || options.parser.isSet(options.version));
}

bool NeedsNoDisplay(const QStringList& arguments) {
  Parser options;
  if (!options.parser.parse(arguments) || options.AsksForHelp() || options.parser.isSet(options.version)) return true;
  try {
    ParseCommandLine(arguments);
    return false;
  } catch (const std::runtime_error&) {
    return true;
  }
}

bool WritesProfile(const QStringList& arguments) {
  if (AsksForHelpOrVersion(arguments)) return false;
  try {
    return !ParseCommandLine(arguments).profile.isEmpty();
  } catch (const std::runtime_error&) {
    return false;
  }
}

ProgramOptions ParseCommandLine(const QStringList& arguments) {
  Parser parsed;
  QCommandLineParser& parser = parsed.parser;
  if (!parser.parse(arguments)) throw Bad(parser.errorText());
  if (parsed.AsksForHelp()) parser.showHelp(0);
  if (parser.isSet(parsed.version)) parser.showVersion();

  ProgramOptions options;
  options.picture = WithPictureExtension(parser.value(parsed.picture));
  if (parser.isSet(parsed.picture) && parser.isSet(parsed.profile))
    throw Bad(QStringLiteral("--picture and --profile cannot be given together"));
  if ((parser.isSet(parsed.size) || parser.isSet(parsed.frames) || parser.isSet(parsed.legend)) &&
      !parser.isSet(parsed.picture))
    throw Bad(QStringLiteral("--size, --frames and --legend go with --picture"));
  options.profile = parser.value(parsed.profile);
  if (parser.isSet(parsed.profile) && options.profile.isEmpty())
    throw Bad(QStringLiteral("--profile needs a file name"));
  options.legend = parser.isSet(parsed.legend);
  if (parser.isSet(parsed.picture) && options.picture.isEmpty())
    throw Bad(QStringLiteral("--picture needs a file name"));
  if (parser.isSet(parsed.size)) options.size = ParseSize(parser.value(parsed.size));
  if (parser.isSet(parsed.frames)) options.frames = ParseFrames(parser.value(parsed.frames));
  TakePositional(parser.positionalArguments(), options);
  return options;
}

QString NumberedPictureName(const QString& path, int number, int count) {
  const int digits = std::max<int>(4, static_cast<int>(QString::number(count).size()));
  const QString numbered = QStringLiteral("-%1").arg(number, digits, 10, QLatin1Char('0'));
  const qsizetype dot = ExtensionDot(path);
  return dot < 0 ? path + numbered : path.left(dot) + numbered + path.mid(dot);
}
