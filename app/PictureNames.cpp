/*
 * Finds extensions within the file name alone and appends a PNG one where none is found.
 */
#include "app/PictureNames.h"

#include <QFileInfo>

qsizetype ExtensionDot(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  // Dot 0 is a leading dot; for "a.b/view.png" this gives 12 − 8 + 4 = 8.
  return dot <= 0 ? -1 : path.size() - name.size() + dot;
}

QString WithPictureExtension(const QString& path) {
  if (ExtensionDot(path) >= 0 || QFileInfo(path).fileName().isEmpty()) return path;
  return path + QStringLiteral(".png");
}
