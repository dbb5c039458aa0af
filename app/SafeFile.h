#pragma once
// Files written whole or not at all: into a temporary file beside the
// target, renamed over it only once everything is written. A failure (no
// permission, a full disk, a folder in the way) leaves an earlier file as it
// was and throws std::runtime_error naming the file and the system's reason.
// Only a regular file is ever replaced: a device, a FIFO, a socket or a
// folder in the target's place is refused and left as it is. A symbolic link
// is followed, and the file it leads to is written.

#include <QByteArrayView>
#include <QString>

#include <string>

class QImage;

void SaveFileSafely(const QString& path, QByteArrayView contents);

// The picture in the format its name's extension calls for (PictureFormat);
// PNG keeps every pixel as it is.
void SavePictureSafely(const QString& path, const QImage& picture);

// Throws as a save would when something other than a regular file stands at
// `path`; nothing there, or a regular file, passes.
void CheckSaveTarget(const QString& path);

// "Cannot save "<path>": <reason>", as the error box shows it.
std::string CannotSaveMessage(const QString& path, const QString& reason);
