#pragma once
// The extension of a picture's file name, which says its format. Plain text
// work on the name (Qt's core library alone), shared by the command line and
// the window.

#include <QString>

// Where the extension of the path's file name starts, at its last dot; -1
// when it has none. A dot that begins the name (".png") or stands in a
// folder's name ("a.b/view") starts no extension.
qsizetype ExtensionDot(const QString& path);

// The path with ".png" added when its file name has no extension; a path
// that names no file ("dir/") is left as it is.
QString WithPictureExtension(const QString& path);
