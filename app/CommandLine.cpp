/*
 * Turns the program's arguments into ProgramOptions and answers, before any display exists, what
 * those arguments will ask for. Each entry point builds its own Parser, so all of them read the
 * arguments with one option set; NeedsNoDisplay and WritesProfile also run ParseCommandLine and
 * take a thrown std::runtime_error as their answer. ParseCommandLine handles help and version
 * first, then checks which options may go together, then converts their values, and last splits
 * the positional arguments into a scene file and settings.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "app/PictureNames.h"
#include "app/SceneFile.h"

namespace {

// The help and error texts quote these same constants, so a limit changed here changes both.
constexpr int kLargestSide = 16384;
constexpr int kMostFrames = 1000000;
constexpr int kMostFramesPerSecond = 240;
constexpr int kDefaultVideoSeconds = 5;

std::runtime_error Bad(const QString& message) { return std::runtime_error(message.toStdString()); }

QSize ParseSize(const QString& text) {
  // One to nine digits on each side, so toInt never overflows an int; anything else, such as
  // "640X480" or " 640x480", fails to match and leaves both sides 0, which the range check then
  // rejects.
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

// A whole number from `lowest` to `highest`, digits only.
int ParseCount(const QString& option, const QString& text, int lowest, int highest) {
  bool number = false;
  const int count = text.toInt(&number);
  // The conversion check comes first, so front() is reached only for a text that converted and so
  // is not empty. The first-character check turns away texts that toInt still takes but that are
  // not digits only, such as "+30".
  if (!number || count < lowest || count > highest || !text.front().isDigit())
    throw Bad(QStringLiteral("Bad --%1 \"%2\": give a whole number from %3 to %4")
                  .arg(option, text)
                  .arg(lowest)
                  .arg(highest));
  return count;
}

int ParseFrames(const QString& text) {
  bool number = false;
  const int frames = text.toInt(&number);
  if (!number || frames < 1 || frames > kMostFrames || !text.front().isDigit())
    throw Bad(QStringLiteral("Bad --frames \"%1\": give a count from 1 to %2").arg(text).arg(kMostFrames));
  return frames;
}

// Seconds of video at `framesPerSecond`, as a count of frames (at least one).
int FramesForSeconds(const QString& text, int framesPerSecond) {
  bool number = false;
  const double seconds = text.toDouble(&number);
  const double frames = seconds * framesPerSecond;
  // The comparisons are negated so that a NaN product fails too. The bound keeps the rounded count
  // within kMostFrames: 1000000.4 rounds to 1000000 and passes, while 1000000.5 fails.
  if (!number || !(seconds > 0) || !(frames < kMostFrames + 0.5) || !text.front().isDigit())
    throw Bad(QStringLiteral("Bad --seconds \"%1\": give a time above 0 of at most %2 frames at %3 a second")
                  .arg(text)
                  .arg(kMostFrames)
                  .arg(framesPerSecond));
  // 5 seconds at 30 frames a second gives 150; 0.01 seconds gives 0.3, which rounds to 0 and is
  // raised to the one-frame minimum.
  return std::max(1, static_cast<int>(std::lround(frames)));
}

// The first argument is the scene file unless it is a setting: one with a
// "=" that names no existing file.
void TakePositional(const QStringList& positional, ProgramOptions& options) {
  qsizetype first = 0;
  // "orbit.scene" becomes the scene file; "X=5" stays a setting unless a file named "X=5" exists.
  // With no positional arguments, both the scene file and the settings stay empty.
  if (!positional.isEmpty() && (!positional.front().contains(u'=') || QFileInfo(positional.front()).isFile())) {
    options.sceneFile = positional.front();
    first = 1;
  }
  options.settings = positional.mid(first);
}

// Qt's own version text is the name and version alone; ours carries the
// licence notice too. Ends the program as Qt's does.
[[noreturn]] void ShowVersion() {
  std::fputs(VersionText().toLocal8Bit().constData(), stdout);
  std::fflush(stdout);
  std::exit(EXIT_SUCCESS);
}

}  // namespace

namespace {

// Every option and argument the program takes, on one parser, so that the
// question asked before any display and the reading itself agree.
struct Parser {
  // Declared first: the members below call addHelpOption and addVersionOption on it from their
  // initialisers, which run in declaration order.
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
                     "time step between them; with --video, the video's number of frames."),
      QStringLiteral("N")};
  QCommandLineOption video{QStringLiteral("video"),
                           QStringLiteral("Write a video instead of opening the window: H.264 for a FILE.mp4, VP9 "
                                          "for a FILE.webm, the bubble moving by the time step after each frame."),
                           QStringLiteral("FILE")};
  QCommandLineOption seconds{
      QStringLiteral("seconds"),
      QStringLiteral("The video's length in seconds (default %1), instead of --frames.").arg(kDefaultVideoSeconds),
      QStringLiteral("S")};
  QCommandLineOption fps{QStringLiteral("fps"), QStringLiteral("The video's frames per second (default 30)."),
                         QStringLiteral("F")};
  QCommandLineOption samples{
      QStringLiteral("samples"),
      QStringLiteral("Smooth lines: N samples per pixel (up to %1; fewer where OpenGL offers fewer; 0 or 1 for "
                     "none). Without it, as the scene says.")
          .arg(kMostSmoothLineSamples),
      QStringLiteral("N")};
  QCommandLineOption legend{
      QStringLiteral("legend"),
      QStringLiteral("Paint the legend over each picture or video frame, as L shows it over the view.")};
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
    parser.addOptions({picture, size, frames, video, seconds, fps, samples, legend, profile});
    // Positional arguments are listed for the help text only; the parser accepts any number of
    // them, and TakePositional sorts them.
    parser.addPositionalArgument(QStringLiteral("SCENE_FILE"), QStringLiteral("A scene file to open."),
                                 QStringLiteral("[SCENE_FILE]"));
    parser.addPositionalArgument(QStringLiteral("NAME=VALUE"), QStringLiteral("Settings applied after it."),
                                 QStringLiteral("[NAME=VALUE ...]"));
  }

  // --help-all is the help too: the program takes no options of Qt's own.
  bool AsksForHelp() const { return parser.isSet(help) || parser.isSet(QStringLiteral("help-all")); }
};

}  // namespace

QString VersionText() {
  return QStringLiteral(
             "%1 %2\n"
             "Copyright (C) 2026 The Tessaran developers\n"
             "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
             "This is free software: you are free to change and redistribute it.\n"
             "There is NO WARRANTY, to the extent permitted by law.\n"
             "The window's font, DejaVu Sans Condensed, is carried inside the program under its own\n"
             "licence (Bitstream Vera; the DejaVu changes are in the public domain), which the file\n"
             "copyright installed with Tessaran's documentation gives in full.\n")
      .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
}

bool AsksForHelpOrVersion(const QStringList& arguments) {
  Parser options;
  // A command line the parser rejects, for instance one with an unknown option, asks for nothing,
  // even when --help is among its arguments.
  return options.parser.parse(arguments) && (options.AsksForHelp() || options.parser.isSet(options.version));
}

bool NeedsNoDisplay(const QStringList& arguments) {
  Parser options;
  // Help and version are answered here first, because ParseCommandLine would print them and end
  // the program in the middle of this question.
  if (!options.parser.parse(arguments) || options.AsksForHelp() || options.parser.isSet(options.version)) return true;
  try {
    // Run only to see whether it throws; its options are discarded, and any mistake it finds is a
    // message to print, which needs no display.
    ParseCommandLine(arguments);
    return false;
  } catch (const std::runtime_error&) {
    return true;
  }
}

bool WritesProfile(const QStringList& arguments) {
  // Ruled out first for the same reason as in NeedsNoDisplay; a command line that throws writes no
  // profile, so it gives false.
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
  // Help is checked before version, so a command line with both prints the help; either call ends
  // the program.
  if (parsed.AsksForHelp()) parser.showHelp(0);
  if (parser.isSet(parsed.version)) ShowVersion();

  ProgramOptions options;
  options.picture = WithPictureExtension(parser.value(parsed.picture));
  options.video = parser.value(parsed.video);
  options.profile = parser.value(parsed.profile);
  // Whether an option is set and what value it holds are read separately: "--video=" is set with
  // an empty value, which the empty-name checks below reject.
  const bool picture = parser.isSet(parsed.picture), video = parser.isSet(parsed.video),
             profile = parser.isSet(parsed.profile);
  // Each bool counts as 0 or 1, so the sum is the number of the three that were given; two or more
  // throw.
  if (int{picture} + int{video} + int{profile} > 1)
    throw Bad(QStringLiteral("--picture, --video and --profile: give one of them"));
  if ((parser.isSet(parsed.size) || parser.isSet(parsed.frames) || parser.isSet(parsed.samples) ||
       parser.isSet(parsed.legend)) &&
      !picture && !video)
    throw Bad(QStringLiteral("--size, --frames, --samples and --legend go with --picture or --video"));
  if ((parser.isSet(parsed.seconds) || parser.isSet(parsed.fps)) && !video)
    throw Bad(QStringLiteral("--seconds and --fps go with --video"));
  if (parser.isSet(parsed.frames) && parser.isSet(parsed.seconds))
    throw Bad(QStringLiteral("--frames and --seconds: give one of them"));
  if (picture && options.picture.isEmpty()) throw Bad(QStringLiteral("--picture needs a file name"));
  if (video && options.video.isEmpty()) throw Bad(QStringLiteral("--video needs a file name"));
  if (profile && options.profile.isEmpty()) throw Bad(QStringLiteral("--profile needs a file name"));
  options.legend = parser.isSet(parsed.legend);
  // Values are converted only after the combination checks, so a misplaced option is reported as
  // misplaced before its value is judged.
  if (parser.isSet(parsed.size)) options.size = ParseSize(parser.value(parsed.size));
  if (parser.isSet(parsed.frames)) options.frames = ParseFrames(parser.value(parsed.frames));
  // --fps is read before the length below is turned into frames, so --seconds is counted at the
  // rate given.
  if (parser.isSet(parsed.fps))
    options.framesPerSecond = ParseCount(QStringLiteral("fps"), parser.value(parsed.fps), 1, kMostFramesPerSecond);
  if (parser.isSet(parsed.samples))
    options.samples = ParseCount(QStringLiteral("samples"), parser.value(parsed.samples), 0, kMostSmoothLineSamples);
  // A video without --frames takes its count from --seconds or from the default length: 5 seconds
  // at 30 frames a second gives 150, and --seconds 2.5 --fps 24 gives 60. Pictures without
  // --frames keep 0, which means one unnumbered picture.
  if (video && !parser.isSet(parsed.frames)) {
    const QString length = parser.isSet(parsed.seconds) ? parser.value(parsed.seconds)
                                                         : QString::number(kDefaultVideoSeconds);
    options.frames = FramesForSeconds(length, options.framesPerSecond);
  }
  TakePositional(parser.positionalArguments(), options);
  return options;
}

QString NumberedPictureName(const QString& path, int number, int count) {
  // At least four digits, and more when the count needs them: a count of 12345 gives five, so
  // number 7 becomes "-00007".
  const int digits = std::max<int>(4, static_cast<int>(QString::number(count).size()));
  const QString numbered = QStringLiteral("-%1").arg(number, digits, 10, QLatin1Char('0'));
  const qsizetype dot = ExtensionDot(path);
  // A negative dot means no extension was found, so the number goes at the end: "shot" gives
  // "shot-0001", while "out.jpg" gives "out-0001.jpg".
  return dot < 0 ? path + numbered : path.left(dot) + numbered + path.mid(dot);
}
