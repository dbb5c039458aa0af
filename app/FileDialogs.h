#pragma once
// Where the user picks a file to open or save. Tests install a chooser that
// answers at once, as they replace the error box, so that no test waits on a
// modal dialog.

#include <QString>

#include <functional>

class QWidget;

enum class FileDialog { OpenScene, SaveScene, SavePicture, RecordVideo, SaveProfile };

// The chosen path, or an empty text when the user cancelled.
using FileChooser = std::function<QString(FileDialog dialog)>;

// An empty function brings the program's own dialogs back.
void SetFileChooser(FileChooser chooser);

// Asks through the installed chooser, or a modal file dialog over `parent`
// that starts in DialogFolder and proposes SuggestedPath.
QString ChooseFile(QWidget* parent, FileDialog dialog);

// The folder of a file just saved or opened, where the next dialog starts.
// Only a folder that worked is kept: one where a save failed may be one that
// cannot even be listed without blocking.
void RememberFolder(const QString& path);

// Where the next dialog starts: the last folder remembered in this run of
// the program (nothing is stored between runs), at first the home folder.
QString DialogFolder();

// The file a dialog proposes in DialogFolder: "view.scene" for a scene,
// "profile.csv" for profiles; for a picture "view.png", or the first of
// "view-2.png", "view-3.png", ... that is not there yet, so that one save
// after another keeps every picture; for a video likewise "view.mp4",
// "view-2.mp4", ...
QString SuggestedPath(FileDialog dialog);
