#include "app/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/PictureFormats.h"

namespace {

const QString kSceneFilter = QStringLiteral("Tessaran scenes (*.scene);;All files (*)");
const QString kProfileFilter = QStringLiteral("CSV files (*.csv);;All files (*)");

FileChooser& InstalledChooser() {
  static FileChooser chooser;
  return chooser;
}

QString& LastFolder() {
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
QString AskForPicture(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Save Picture"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(PictureFilters());
  dialog.setDefaultSuffix(QStringLiteral("png"));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) { dialog.setDefaultSuffix(FirstExtension(filter)); });
  dialog.setDirectory(DialogFolder());
  dialog.selectFile(SuggestedPath(FileDialog::SavePicture));
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString AskUser(QWidget* parent, FileDialog dialog) {
  switch (dialog) {
    case FileDialog::OpenScene:
      return QFileDialog::getOpenFileName(parent, QStringLiteral("Open Scene"), DialogFolder(), kSceneFilter);
    case FileDialog::SaveScene:
      return QFileDialog::getSaveFileName(parent, QStringLiteral("Save Scene"), SuggestedPath(dialog), kSceneFilter);
    case FileDialog::SavePicture: return AskForPicture(parent);
    case FileDialog::SaveProfile:
      return QFileDialog::getSaveFileName(parent, QStringLiteral("Save CSV"), SuggestedPath(dialog), kProfileFilter);
  }
  return {};
}

// A link that leads nowhere is there too: saving through it would write where it leads.
bool Taken(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

QString FreePictureName(const QDir& folder) {
  QString path = folder.filePath(QStringLiteral("view.png"));
  for (int number = 2; Taken(path); ++number) path = folder.filePath(QStringLiteral("view-%1.png").arg(number));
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
    case FileDialog::OpenScene: return DialogFolder();
    case FileDialog::SaveScene: return QDir(DialogFolder()).filePath(QStringLiteral("view.scene"));
    case FileDialog::SavePicture: return FreePictureName(QDir(DialogFolder()));
    case FileDialog::SaveProfile: return QDir(DialogFolder()).filePath(QStringLiteral("profile.csv"));
  }
  return {};
}
