#pragma once
// The picture formats Qt's image writers offer on this machine, chosen by a
// file name's extension: PNG, JPEG and BMP always, and what else the
// installed image plugins write.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The writer's format for the path's extension, in any case ("View.JPG":
// "jpg"). Throws std::runtime_error naming the file when no writer knows the
// extension, or when the name has none.
QByteArray PictureFormat(const QString& path);

// The save dialog's filters, one for each kind of picture that can be
// written, PNG's first: "PNG image (*.png)", "JPEG image (*.jpg *.jpeg)", ...
QStringList PictureFilters();
