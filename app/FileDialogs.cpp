/*
 * Chooses the file each menu command reads or writes. An installed chooser answers in place of the
 * dialogs; otherwise a Qt file dialog opens. All dialogs share one remembered folder, which starts
 * at the home folder and is moved by RememberFolder. SuggestedPath proposes a name in that folder,
 * and for pictures and videos it picks the first name not already taken.
 */
#include "app/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/PictureFormats.h"

namespace {

const QString kSceneFilter = QStringLiteral("Tessaran scenes (*.scene);;All files (*)");
const QStringList kVideoFilters = {QStringLiteral("MP4 video, H.264 (*.mp4)"),
                                   QStringLiteral("WebM video, VP9 (*.webm)")};
const QStringList kProfileFilters = {QStringLiteral("CSV files (*.csv)"), QStringLiteral("All files (*)")};

// Empty until SetFileChooser installs one, so ChooseFile opens the real dialogs by default.
FileChooser& InstalledChooser() {
  static FileChooser chooser;
  return chooser;
}

QString& LastFolder() {
  // Starts at the home folder; RememberFolder replaces it with the folder that holds the path it
  // is given.
  static QString folder = QDir::homePath();
  return folder;
}

// The first extension a filter offers: "JPEG image (*.jpg *.jpeg)" gives "jpg".
QString FirstExtension(const QString& filter) {
  static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ )]+)"));
  return pattern.match(filter).captured(1);
}

// A name typed without an extension gets the chosen filter's, so that the
// dialog asks before replacing the file that will really be written.
QString AskForFile(QWidget* parent, FileDialog kind, const QString& title, const QStringList& filters) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filters);
  // The default suffix follows the selected filter, so "clip" typed under the WebM filter becomes
  // "clip.webm".
  dialog.setDefaultSuffix(FirstExtension(filters.value(0)));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) { dialog.setDefaultSuffix(FirstExtension(filter)); });
  dialog.setDirectory(DialogFolder());
  dialog.selectFile(SuggestedPath(kind));
  // A cancelled dialog gives an empty path.
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString AskUser(QWidget* parent, FileDialog dialog) {
  switch (dialog) {
    case FileDialog::OpenScene:
      return QFileDialog::getOpenFileName(parent, QStringLiteral("Open Scene"), DialogFolder(), kSceneFilter);
    case FileDialog::SaveScene:
      return QFileDialog::getSaveFileName(parent, QStringLiteral("Save Scene"), SuggestedPath(dialog), kSceneFilter);
    case FileDialog::SavePicture:
      return AskForFile(parent, dialog, QStringLiteral("Save Picture"), PictureFilters());
    case FileDialog::RecordVideo: return AskForFile(parent, dialog, QStringLiteral("Record Video"), kVideoFilters);
    case FileDialog::SaveProfile: return AskForFile(parent, dialog, QStringLiteral("Save CSV"), kProfileFilters);
  }
  // Reached only for a value outside FileDialog's enumerators; the empty path is the same answer a
  // cancel gives.
  return {};
}

// A link that leads nowhere is there too: saving through it would write where it leads.
bool Taken(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

QString FreeName(const QDir& folder, const QString& extension) {
  QString path = folder.filePath(QStringLiteral("view.") + extension);
  // Tries view.png first, then view-2.png, view-3.png and so on, until a name is neither an
  // existing entry nor a link.
  for (int number = 2; Taken(path); ++number)
    path = folder.filePath(QStringLiteral("view-%1.%2").arg(number).arg(extension));
  return path;
}

}  // namespace

void SetFileChooser(FileChooser chooser) { InstalledChooser() = std::move(chooser); }

QString ChooseFile(QWidget* parent, FileDialog dialog) {
  return InstalledChooser() ? InstalledChooser()(dialog) : AskUser(parent, dialog);
}

void RememberFolder(const QString& path) { LastFolder() = QFileInfo(path).absolutePath(); }

QString DialogFolder() { return LastFolder(); }

QString SuggestedPath(FileDialog dialog) {
  switch (dialog) {
    // Open Scene is pointed at the folder itself, with no file name.
    case FileDialog::OpenScene: return DialogFolder();
    // Save Scene and Save CSV propose a fixed name, which the dialog asks about before replacing
    // an existing file.
    case FileDialog::SaveScene: return QDir(DialogFolder()).filePath(QStringLiteral("view.scene"));
    case FileDialog::SavePicture: return FreeName(QDir(DialogFolder()), QStringLiteral("png"));
    case FileDialog::RecordVideo: return FreeName(QDir(DialogFolder()), QStringLiteral("mp4"));
    case FileDialog::SaveProfile: return QDir(DialogFolder()).filePath(QStringLiteral("profile.csv"));
  }
  return {};
}
