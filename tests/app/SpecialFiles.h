#pragma once
// What may stand where a file is to be saved: nodes other than regular
// files, which no save may replace, and links; and a look at what stands at
// a path without following a link.

#include <QDir>
#include <QString>

#include <filesystem>
#include <ostream>
#include <system_error>

// Each makes its node at `path` and returns an empty text, or says why it
// could not (the platform has no such node, or the user may not make one),
// and the test is then skipped.
QString MakeFifo(const QString& path);
QString MakeCharacterDevice(const QString& path);

inline QString MakeFolder(const QString& path) {
  return QDir().mkdir(path) ? QString() : QStringLiteral("the folder could not be made");
}

// A symbolic link at `path` to `target`, where the platform and the user's rights allow one.
inline QString MakeLink(const QString& target, const QString& path) {
  std::error_code error;
  std::filesystem::create_symlink(target.toStdU16String(), path.toStdU16String(), error);
  return error ? QString::fromLocal8Bit(error.message()) : QString();
}

// What stands at `path` itself: a link is a link, not what it leads to.
inline std::filesystem::file_type NodeType(const QString& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path.toStdU16String(), error).type();
}

struct NodeKind {
  const char* name;
  QString (*make)(const QString& path);
  std::filesystem::file_type type;
};

// Test names and failures show the kind by its name.
inline void PrintTo(const NodeKind& kind, std::ostream* out) { *out << kind.name; }

// Everything a save must refuse to replace that a test can make.
inline const NodeKind kNonRegularNodes[] = {
    {"Fifo", MakeFifo, std::filesystem::file_type::fifo},
    {"CharacterDevice", MakeCharacterDevice, std::filesystem::file_type::character},
    {"Folder", MakeFolder, std::filesystem::file_type::directory},
};
