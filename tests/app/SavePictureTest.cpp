// Save Picture and Copy Picture take the picture the device last presented
// on the view. Here a presentation widget stands in for the OpenGL device's;
// the OpenGL tests check the same with the real one.

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "FormFixture.h"
#include "app/PictureFormats.h"
#include "d3d/PictureView.h"

namespace {

class SavePictureTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    CreateForm();
  }

  // Every pixel different from its neighbours, so that any scaling or shift shows.
  static QImage Pattern(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x * 7 + y * 13) & 0xFF));
    return picture;
  }

  QTemporaryDir folder;
};

TEST_F(SavePictureTest, WritesThePresentedPicturePixelForPixel) {
  auto* presentation = new PictureView(form->PanelViewPort, [](QSize) {});
  const QImage presented = Pattern(QSize(503, 453));
  presentation->Show(presented);
  chosenPath = folder.filePath(QStringLiteral("view.png"));
  form->SavePictureTriggered();
  EXPECT_TRUE(errors.empty());
  QImageReader reader(chosenPath);
  EXPECT_EQ(reader.format(), "png");
  const QImage saved = reader.read().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(saved, presented);

  form->CopyPictureTriggered();
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), presented);
  EXPECT_EQ(dialogs, std::vector<FileDialog>{FileDialog::SavePicture});
}

// The format follows the name's extension, in any case; a name without one
// gets ".png". A lossless format keeps every pixel.
TEST_F(SavePictureTest, TheFormatFollowsTheExtension) {
  const QImage presented = Pattern(QSize(64, 48));
  (new PictureView(form->PanelViewPort, [](QSize) {}))->Show(presented);
  const struct {
    const char* chosen;
    const char* written;
    const char* format;
    bool lossless;
  } cases[] = {
      {"plain", "plain.png", "png", true},     {"view.png", "view.png", "png", true},
      {"View.JPG", "View.JPG", "jpeg", false}, {"view.jpeg", "view.jpeg", "jpeg", false},
      {"view.bmp", "view.bmp", "bmp", true},   {"view.ppm", "view.ppm", "ppm", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    chosenPath = folder.filePath(QString::fromLatin1(c.chosen));
    form->SavePictureTriggered();
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    QImageReader reader(folder.filePath(QString::fromLatin1(c.written)));
    EXPECT_EQ(reader.format(), c.format);
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved.size(), presented.size());
    if (c.lossless) {
      EXPECT_EQ(saved, presented);
    }
  }
}

// Every format Qt's writers offer here gives a picture its readers take back.
TEST_F(SavePictureTest, EveryFormatOfferedIsWritten) {
  const QImage presented = Pattern(QSize(64, 48));
  (new PictureView(form->PanelViewPort, [](QSize) {}))->Show(presented);
  for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
    SCOPED_TRACE(format.toStdString());
    chosenPath = folder.filePath(QStringLiteral("view.") + QString::fromLatin1(format));
    form->SavePictureTriggered();
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_EQ(QImage(chosenPath).size(), presented.size());
  }
}

// The dialog lists PNG first, and no pattern that would name a file no writer can write.
TEST_F(SavePictureTest, TheDialogOffersTheFormatsThatCanBeWrittenPngFirst) {
  const QStringList filters = PictureFilters();
  ASSERT_FALSE(filters.isEmpty());
  EXPECT_TRUE(filters.front().endsWith(QStringLiteral("(*.png)"))) << filters.front().toStdString();
  QStringList offered;
  for (const QString& filter : filters) {
    const QRegularExpressionMatch patterns = QRegularExpression(QStringLiteral("\\(([^)]*)\\)$")).match(filter);
    ASSERT_TRUE(patterns.hasMatch()) << filter.toStdString();
    offered << patterns.captured(1).split(u' ');
  }
  for (const char* pattern : {"*.jpg", "*.jpeg", "*.bmp"}) EXPECT_TRUE(offered.contains(pattern)) << pattern;
  for (const QString& pattern : offered) {
    SCOPED_TRACE(pattern.toStdString());
    EXPECT_TRUE(pattern.startsWith(QStringLiteral("*.")));
    EXPECT_NO_THROW(PictureFormat(QStringLiteral("view") + pattern.mid(1)));
  }
}

// No file is written for an extension no writer knows (GIF is read, not written).
TEST_F(SavePictureTest, AnExtensionNoWriterKnowsIsRefused) {
  (new PictureView(form->PanelViewPort, [](QSize) {}))->Show(Pattern(QSize(4, 4)));
  for (const auto& [name, reason] : {std::pair{"view.foo", "no picture format is known for \".foo\""},
                                     std::pair{"view.gif", "no picture format is known for \".gif\""},
                                     std::pair{"view.", "no picture format is known for \".\""},
                                     std::pair{"view.png.txt", "no picture format is known for \".txt\""},
                                     std::pair{"folder/", "its name has no picture extension."}}) {
    SCOPED_TRACE(name);
    errors.clear();
    chosenPath = folder.filePath(QString::fromLatin1(name));
    form->SavePictureTriggered();
    EXPECT_EQ(errors, std::vector<QString>{"Cannot save \"" + QDir::toNativeSeparators(chosenPath) + "\": " + reason});
  }
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// Before any picture there is nothing to save: one box, no dialog, no file.
TEST_F(SavePictureTest, WithoutAPictureNothingIsAskedOrWritten) {
  chosenPath = folder.filePath(QStringLiteral("none.png"));
  form->SavePictureTriggered();
  form->CopyPictureTriggered();
  EXPECT_EQ(errors, std::vector<QString>(2, QStringLiteral("There is no picture yet: none has been drawn.")));
  EXPECT_TRUE(dialogs.empty());
  EXPECT_FALSE(QFile::exists(chosenPath));
}

TEST_F(SavePictureTest, CancellingTheDialogWritesNothing) {
  (new PictureView(form->PanelViewPort, [](QSize) {}))->Show(Pattern(QSize(4, 4)));
  form->SavePictureTriggered();
  EXPECT_EQ(dialogs, std::vector<FileDialog>{FileDialog::SavePicture});
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

}  // namespace
