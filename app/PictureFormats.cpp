/*
 * Maps a file's extension to a Qt image writer format, and builds the save dialog's filter list
 * from the MIME types Qt's writers support, with PNG first.
 */
#include "app/PictureFormats.h"

#include <QImageWriter>
#include <QMimeDatabase>

#include <stdexcept>

#include "app/PictureNames.h"
#include "app/SafeFile.h"

namespace {

// One filter per MIME type: its description from the MIME database, or the type itself when the
// database has none, followed by every extension the writers register for it.
QString Filter(const QByteArray& mimeType) {
  QStringList patterns;
  for (const QByteArray& format : QImageWriter::imageFormatsForMimeType(mimeType))
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  const QString comment = QMimeDatabase().mimeTypeForName(QString::fromLatin1(mimeType)).comment();
  return (comment.isEmpty() ? QString::fromLatin1(mimeType) : comment) + QStringLiteral(" (") + patterns.join(u' ') +
         u')';
}

}  // namespace

QByteArray PictureFormat(const QString& path) {
  const qsizetype dot = ExtensionDot(path);
  if (dot < 0) throw std::runtime_error(CannotSaveMessage(path, QStringLiteral("its name has no picture extension")));
  const QByteArray format = path.mid(dot + 1).toLower().toUtf8();
  if (!QImageWriter::supportedImageFormats().contains(format))
    throw std::runtime_error(
        CannotSaveMessage(path, QStringLiteral("no picture format is known for \"%1\"").arg(path.mid(dot))));
  return format;
}

QStringList PictureFilters() {
  QStringList filters{Filter("image/png")};
  for (const QByteArray& mimeType : QImageWriter::supportedMimeTypes())
    if (mimeType != "image/png") filters << Filter(mimeType);
  return filters;
}
