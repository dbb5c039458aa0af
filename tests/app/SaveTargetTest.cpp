// Where the window's saves may write: over a regular file or through a link
// to one, never over a FIFO, a device or a folder, which stay as they were;
// where the next file dialog starts, which only a save or an opening that
// worked changes; and the picture name it suggests, which is never taken.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <filesystem>

#include "FileContents.h"
#include "FormFixture.h"
#include "SpecialFiles.h"
#include "d3d/PictureView.h"

namespace {

class SaveTargetTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    CreateForm();
    QImage picture(QSize(8, 6), QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    (new PictureView(form->PanelViewPort, [](QSize) {}))->Show(picture);
  }

  QString Path(const QString& name) const { return folder.filePath(name); }

  // Chooses `path` in the next dialog and saves the picture or the scene there.
  void Save(FileDialog dialog, const QString& path) {
    chosenPath = path;
    if (dialog == FileDialog::SavePicture) form->SavePictureTriggered();
    else form->SaveSceneTriggered();
  }

  QTemporaryDir folder;
};

class NonRegularTargetTest : public SaveTargetTest, public ::testing::WithParamInterface<NodeKind> {};

// As root a device node or a FIFO used to be replaced by a regular file.
// Now the box names it, it stays as it was, no temporary file is left
// beside it, and the dialog does not come back to a folder where saving failed.
TEST_P(NonRegularTargetTest, IsLeftAsItWasAndTheBoxSaysWhy) {
  if (const QString why = GetParam().make(Path(QStringLiteral("node.png"))); !why.isEmpty())
    GTEST_SKIP() << why.toStdString();
  ASSERT_TRUE(GetParam().make(Path(QStringLiteral("node.scene"))).isEmpty());
  RememberFolder(Path(QStringLiteral("elsewhere/any.png")));
  const QString dialogFolder = DialogFolder();
  for (const auto& [dialog, name] :
       {std::pair{FileDialog::SavePicture, "node.png"}, std::pair{FileDialog::SaveScene, "node.scene"}}) {
    SCOPED_TRACE(name);
    errors.clear();
    Save(dialog, Path(QString::fromLatin1(name)));
    EXPECT_EQ(errors, std::vector<QString>{"Cannot save \"" + QDir::toNativeSeparators(chosenPath) +
                                           "\": it is not a regular file."});
    EXPECT_EQ(NodeType(chosenPath), GetParam().type);
  }
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            QStringList({"node.png", "node.scene"}));
  EXPECT_EQ(DialogFolder(), dialogFolder);
}

INSTANTIATE_TEST_SUITE_P(Nodes, NonRegularTargetTest, ::testing::ValuesIn(kNonRegularNodes),
                         [](const ::testing::TestParamInfo<NodeKind>& node) { return node.param.name; });

// The file a link leads to is replaced; the link stays a link.
TEST_F(SaveTargetTest, ALinkToARegularFileIsWrittenThrough) {
  Write(Path(QStringLiteral("real.png")), "old");
  Write(Path(QStringLiteral("real.scene")), "old");
  if (const QString why = MakeLink(Path(QStringLiteral("real.png")), Path(QStringLiteral("link.png"))); !why.isEmpty())
    GTEST_SKIP() << "no symbolic link: " << why.toStdString();
  ASSERT_TRUE(MakeLink(Path(QStringLiteral("real.scene")), Path(QStringLiteral("link.scene"))).isEmpty());
  Save(FileDialog::SavePicture, Path(QStringLiteral("link.png")));
  Save(FileDialog::SaveScene, Path(QStringLiteral("link.scene")));
  EXPECT_TRUE(errors.empty());
  for (const char* name : {"link.png", "link.scene"})
    EXPECT_EQ(NodeType(Path(QString::fromLatin1(name))), std::filesystem::file_type::symlink) << name;
  EXPECT_EQ(QImageReader(Path(QStringLiteral("real.png"))).format(), "png");
  EXPECT_TRUE(Contents(Path(QStringLiteral("real.scene"))).contains("\nXStep=100\n"));
}

// A folder where a save failed may be one that cannot even be listed (such
// as /proc, where listing blocked the whole program): the dialog starts in
// the folder of the last file that was saved or opened, and nowhere else.
TEST_F(SaveTargetTest, TheDialogStartsWhereASaveOrAnOpeningWorked) {
  for (const char* name : {"pictures", "scenes", "start"}) ASSERT_TRUE(QDir(folder.path()).mkdir(name));
  RememberFolder(Path(QStringLiteral("start/any.png")));
  const QString start = Path(QStringLiteral("start"));
  ASSERT_EQ(DialogFolder(), start);

  Save(FileDialog::SavePicture, QString());  // cancelled
  Save(FileDialog::SavePicture, Path(QStringLiteral("missing/view.png")));
  Save(FileDialog::SaveScene, Path(QStringLiteral("missing/view.scene")));
  chosenPath = Path(QStringLiteral("missing/view.scene"));
  form->OpenSceneTriggered();
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(DialogFolder(), start);

  Save(FileDialog::SaveScene, Path(QStringLiteral("scenes/view.scene")));
  EXPECT_EQ(DialogFolder(), Path(QStringLiteral("scenes")));
  Save(FileDialog::SavePicture, Path(QStringLiteral("pictures/view")));
  EXPECT_EQ(DialogFolder(), Path(QStringLiteral("pictures")));
  chosenPath = Path(QStringLiteral("scenes/view.scene"));
  form->OpenSceneTriggered();
  EXPECT_EQ(DialogFolder(), Path(QStringLiteral("scenes")));
  EXPECT_EQ(errors.size(), 3u);
}

// Ctrl+S and Enter, again and again, keeps every picture.
TEST_F(SaveTargetTest, SavePictureSuggestsANameNotTakenInTheLastFolderThatWorked) {
  Write(Path(QStringLiteral("view.png")), "first");
  Write(Path(QStringLiteral("view-2.png")), "second");
  const bool linked = MakeLink(Path(QStringLiteral("nowhere.png")), Path(QStringLiteral("view-3.png"))).isEmpty();
  RememberFolder(Path(QStringLiteral("view.png")));
  const QString next = Path(linked ? QStringLiteral("view-4.png") : QStringLiteral("view-3.png"));
  EXPECT_EQ(SuggestedPath(FileDialog::SavePicture), next);
  Save(FileDialog::SavePicture, SuggestedPath(FileDialog::SavePicture));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(QImageReader(next).format(), "png");
  EXPECT_EQ(Contents(Path(QStringLiteral("view.png"))), "first");
  EXPECT_EQ(Contents(Path(QStringLiteral("view-2.png"))), "second");
  EXPECT_FALSE(QFileInfo::exists(SuggestedPath(FileDialog::SavePicture)));
  EXPECT_NE(SuggestedPath(FileDialog::SavePicture), next);
  EXPECT_EQ(SuggestedPath(FileDialog::SaveScene), Path(QStringLiteral("view.scene")));
}

}  // namespace
