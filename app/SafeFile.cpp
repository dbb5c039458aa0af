#include "app/SafeFile.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/PictureFormats.h"

namespace {

std::runtime_error CannotSave(const QString& path, const QString& reason) {
  return std::runtime_error(CannotSaveMessage(path, reason));
}

// Unbuffered, and every byte accounted for: a buffered file that the system
// cuts short (a full disk, a size limit) could otherwise still be committed.
// A short write is tried again, and the system then says why it stopped.
QString WriteAll(QSaveFile& file, QByteArrayView contents) {
  qint64 written = 0;
  while (written < contents.size()) {
    const qint64 now = file.write(contents.data() + written, contents.size() - written);
    if (now <= 0) return file.errorString();
    written += now;
  }
  return {};
}

}  // namespace

std::string CannotSaveMessage(const QString& path, const QString& reason) {
  return "Cannot save \"" + QDir::toNativeSeparators(path).toStdString() + "\": " + reason.toStdString();
}

// As QSaveFile will, through symbolic links. A path the system cannot look
// at (a folder that cannot be searched, a loop of links) is refused with the
// system's reason rather than risk replacing what stands there.
void CheckSaveTarget(const QString& path) {
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(path.toStdU16String(), error).type();
  if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular) return;
  if (type == std::filesystem::file_type::none) throw CannotSave(path, QString::fromLocal8Bit(error.message()));
  throw CannotSave(path, QStringLiteral("it is not a regular file"));
}

// The target is checked again just before the temporary file is renamed over
// it, so that a node that appeared meanwhile is not replaced either; the
// destructor then discards the temporary file.
void SaveFileSafely(const QString& path, QByteArrayView contents) {
  CheckSaveTarget(path);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw CannotSave(path, file.errorString());
  if (const QString problem = WriteAll(file, contents); !problem.isEmpty()) {
    file.cancelWriting();
    throw CannotSave(path, problem);
  }
  CheckSaveTarget(path);
  if (!file.commit()) throw CannotSave(path, file.errorString());
}

// Encoded in memory first, so that only the file's own failures remain. The
// device's pictures are opaque RGB32, which every format takes as it is.
void SavePictureSafely(const QString& path, const QImage& picture) {
  const QByteArray format = PictureFormat(path);
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(picture)) throw CannotSave(path, writer.errorString());
  SaveFileSafely(path, encoded);
}
