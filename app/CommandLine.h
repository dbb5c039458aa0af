#pragma once
// The command line:
//   tessaran [--picture FILE [--size WxH] [--frames N] [--samples N] [--legend] | --profile FILE]
//            [SCENE_FILE] [NAME=VALUE ...]
//   tessaran --video FILE [--size WxH] [--frames N | --seconds S] [--fps F] [--samples N] [--legend]
//            [SCENE_FILE] [NAME=VALUE ...]
// Without --picture, --video or --profile the window opens and then takes the
// scene file and the settings; with --picture pictures are written, with
// --video a video, with --profile the quantity's profiles, and no window is
// shown.

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

#include "app/WindowDesign.h"

// The view's design size in device pixels.
inline constexpr QSize kDesignPictureSize(kDesignViewWidth, kDesignViewHeight);

struct ProgramOptions {
  QString picture;                   // empty: the window; a file name without an extension gets .png
  QSize size = kDesignPictureSize;   // of each picture, in device pixels
  int frames = 0;                    // 0: one picture named as given; N: N numbered pictures, or a video's frames
  QString video;                     // empty: no video; its extension says its format
  int framesPerSecond = 30;          // of the video
  std::optional<int> samples;        // samples per pixel for smooth lines (0 or 1: none); unset: the scene's
  bool legend = false;               // the legend painted over each picture or video frame
  QString profile;                   // empty: no profile; else the CSV file it goes to
  QString sceneFile;                 // empty: none
  QStringList settings;              // NAME=VALUE, in order
};

// True when the arguments, read as ParseCommandLine reads them, ask for the
// help or the version (the program prints it and ends).
bool AsksForHelpOrVersion(const QStringList& arguments);
// True when the arguments are answered with text alone: the help, the
// version, or the message of a command line that cannot be taken. None of
// these needs a display.
bool NeedsNoDisplay(const QStringList& arguments);

// What --version prints: the program's name and version and the licence notice.
QString VersionText();

// True when the arguments, read as ParseCommandLine reads them, ask for a
// profile: it draws nothing, so it needs no display either.
bool WritesProfile(const QStringList& arguments);

// Arguments as QCoreApplication::arguments gives them, the program first.
// --help and --version print their text and end the program with status 0;
// anything else that cannot be taken throws std::runtime_error with the message.
ProgramOptions ParseCommandLine(const QStringList& arguments);

// The picture's number before the file name's extension: FILE.jpg gives
// FILE-0001.jpg, with more digits when `count` needs them.
QString NumberedPictureName(const QString& path, int number, int count);
