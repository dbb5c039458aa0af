// What the program prints without a display, against what is installed with
// it: the man page lists exactly the options --help lists and names the
// program's version, and --version carries the licence notice.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <string>

namespace {

struct ProgramOutput {
  int status = -1;
  QString text;
};

ProgramOutput Tessaran(const QStringList& arguments) {
  QProcess program;
  program.start(QStringLiteral(TESSARAN_PROGRAM), arguments);
  if (!program.waitForStarted(10000) || !program.waitForFinished(60000)) return {};
  return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
          QString::fromLocal8Bit(program.readAllStandardOutput())};
}

// "-h", "--help", "--help-all": every option name in a piece of text.
QSet<QString> OptionNames(const QString& text) {
  static const QRegularExpression name(QStringLiteral("(?<![\\w-])--?[A-Za-z?][\\w-]*"));
  QSet<QString> names;
  for (const QRegularExpressionMatch& match : name.globalMatch(text)) names.insert(match.captured());
  return names;
}

// Qt's help lists each option as "  -v, --version   Displays ...": the names
// stand before the gap that opens the description.
QSet<QString> HelpOptions(const QString& help) {
  QSet<QString> names;
  for (const QString& line : help.split(u'\n')) {
    if (!line.trimmed().startsWith(u'-')) continue;
    names.unite(OptionNames(line.trimmed().section(QStringLiteral("  "), 0, 0)));
  }
  return names;
}

// The man page's OPTIONS section gives each option as the tag of a .TP
// paragraph, with roff's "\-" for each dash.
QSet<QString> ManualOptions(const QString& manual) {
  const qsizetype start = manual.indexOf(QStringLiteral("\n.SH OPTIONS\n"));
  const qsizetype end = manual.indexOf(QStringLiteral("\n.SH "), start + 1);
  const QStringList lines = manual.mid(start, end - start).split(u'\n');
  QSet<QString> names;
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != QStringLiteral(".TP")) continue;
    QString tag = lines[i + 1];
    names.unite(OptionNames(tag.replace(QStringLiteral("\\-"), QStringLiteral("-"))));
  }
  return names;
}

std::string Sorted(const QSet<QString>& names) {
  QStringList list(names.begin(), names.end());
  list.sort();
  return list.join(u' ').toStdString();
}

TEST(ProgramTextTest, TheManPageListsExactlyTheOptionsOfTheHelp) {
  const ProgramOutput help = Tessaran({QStringLiteral("--help")});
  ASSERT_EQ(help.status, 0);
  QFile manual(QStringLiteral(TESSARAN_MANUAL_PAGE));
  ASSERT_TRUE(manual.open(QIODevice::ReadOnly | QIODevice::Text));
  const QSet<QString> helpOptions = HelpOptions(help.text);
  ASSERT_TRUE(helpOptions.contains(QStringLiteral("--picture"))) << help.text.toStdString();
  EXPECT_EQ(Sorted(ManualOptions(QString::fromUtf8(manual.readAll()))), Sorted(helpOptions));
}

// Its heading names the version it documents: one release's page does not
// go out with the next.
TEST(ProgramTextTest, TheManPageNamesTheProgramsVersion) {
  QFile manual(QStringLiteral(TESSARAN_MANUAL_PAGE));
  ASSERT_TRUE(manual.open(QIODevice::ReadOnly | QIODevice::Text));
  const QString heading = QString::fromUtf8(manual.readLine()).trimmed();
  EXPECT_TRUE(heading.startsWith(QStringLiteral(".TH TESSARAN 1 ")) &&
              heading.contains(QStringLiteral("\"Tessaran " TESSARAN_VERSION "\"")))
      << heading.toStdString();
}

TEST(ProgramTextTest, TheVersionCarriesTheLicenceAndTheFontsNotice) {
  const ProgramOutput version = Tessaran({QStringLiteral("--version")});
  ASSERT_EQ(version.status, 0);
  EXPECT_TRUE(version.text.startsWith(QStringLiteral("tessaran " TESSARAN_VERSION "\n"))) << version.text.toStdString();
  EXPECT_TRUE(version.text.contains(QStringLiteral("GNU GPL version 3 or later"))) << version.text.toStdString();
  EXPECT_TRUE(version.text.contains(QStringLiteral("DejaVu Sans Condensed"))) << version.text.toStdString();
}

}  // namespace
