// The starter colour library made from assets/library.tsv by the library
// generator: three tabs of colour files, each read back through the engine
// with its sample picture and its colour's name; and the table's colour
// rows refused when faulty.

#include "librarygen/library_generator.h"
#include "librarygen/library_table.h"

#include "engine.h"
#include "materials/colour_files.h"
#include "qvi.h"
#include "utf8_text.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sora::librarygen;

namespace {

TEST(ColourLibrary, ThreeTabsOfColourFilesReadBackWithTheirSamplesAndNames)
{
    qv::engine().reset();
    // QStringLiteral accepts only a literal, so LIBRARY_TABLE must be defined as a quoted path
    // when this test is compiled.
    QFile file(QStringLiteral(LIBRARY_TABLE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    const std::optional<LibraryTable> table = readLibraryTable(file.readAll(), &error);
    // Stops here on a faulty table, since the next step dereferences it; the reader's reason goes
    // into the failure message.
    ASSERT_TRUE(table) << error.toStdString();
    QTemporaryDir share;
    // The path of the temporary folder has no "/" at its end, so one is added before the generator
    // gets it.
    ASSERT_TRUE(generateLibrary(*table, share.path() + QLatin1Char('/'), &error)) << error.toStdString();

    const QDir colours(share.filePath(S("COLOR")));
    QStringList captions;
    QStringList names;
    // Sorting by name fixes the order of the tabs. The captions are compared as a list below, so
    // they depend on how the folder names sort.
    for (const QString &tab : colours.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile caption(colours.filePath(tab + S("/tabname.txt")));
        ASSERT_TRUE(caption.open(QIODevice::ReadOnly)) << tab.toStdString();
        // Only the first line is the caption; trimming also removes a carriage return left by a
        // Windows line end.
        captions << QString::fromUtf8(caption.readAll()).section(QLatin1Char('\n'), 0, 0).trimmed();
        const QStringList files = QDir(colours.filePath(tab)).entryList({S("*.qrc")}, QDir::Files);
        EXPECT_GE(files.size(), 8) << tab.toStdString();
        EXPECT_LE(files.size(), 12) << tab.toStdString();
        for (const QString &name : files) {
            const QString path = colours.filePath(tab + QLatin1Char('/') + name);
            QImage sample;
            // The format is named because the extension is .qrc and not that of a bitmap.
            EXPECT_TRUE(sample.load(path, "BMP")) << name.toStdString();
            EXPECT_EQ(sample.size(), QSize(64, 64)) << name.toStdString();
            const std::optional<sora::ColourFileContent> content = sora::LoadColourFile(path);
            // An assertion, not an expectation, because the lines below dereference the content.
            ASSERT_TRUE(content) << name.toStdString();
            EXPECT_FALSE(content->name.isEmpty());
            EXPECT_GT(content->record.opacity, 0.f);
            names << content->name;
        }
    }
    // Comparing the whole list also catches a missing tab, an extra one or a changed order.
    EXPECT_EQ(captions, (QStringList{S("基本色"), S("外壁色"), S("木部色")}));
    EXPECT_TRUE(names.contains(S("漆喰")));
    EXPECT_TRUE(names.contains(S("ウォールナット")));
}

// A table given as text, with the exact message expected for it. Columns are split by tabs: the
// kind, the file, the colour's name, its value and, if present, opacity and highlight.
struct BadColourRow {
    const char *name;
    const char *table;
    const char *error;
};

class ColourRowRefusal : public testing::TestWithParam<BadColourRow> {};

TEST_P(ColourRowRefusal, NamesTheRowAndTheReason)
{
    QString error;
    EXPECT_FALSE(readLibraryTable(QByteArray(GetParam().table), &error));
    EXPECT_EQ(error.toStdString(), std::string(GetParam().error));
}

// Rows are counted from 1, and the message names the row where the fault shows: in "Twice" that is
// row 2, since the first use of the file was still fine. "120 30" fails because 120 is over 100,
// and "50" because the second number is missing.
INSTANTIATE_TEST_SUITE_P(
    Rows, ColourRowRefusal,
    testing::Values(
        BadColourRow{"NotQrc", "colour\tCOLOR/a.bmp\t赤\t#ff0000\n", "row 1: \"COLOR/a.bmp\" must end in .qrc"},
        BadColourRow{"NoName", "colour\tCOLOR/a.qrc\t\t#ff0000\n", "row 1: a colour needs a name and a colour #rrggbb"},
        BadColourRow{"BadColour", "colour\tCOLOR/a.qrc\t赤\tred\n", "row 1: a colour needs a name and a colour #rrggbb"},
        BadColourRow{"OpacityOver100", "colour\tCOLOR/a.qrc\t赤\t#ff0000\t120 30\n",
                     "row 1: opacity and highlight are two percentages"},
        BadColourRow{"OneNumber", "colour\tCOLOR/a.qrc\t赤\t#ff0000\t50\n",
                     "row 1: opacity and highlight are two percentages"},
        BadColourRow{"Twice", "colour\tCOLOR/a.qrc\t赤\t#ff0000\ncolour\tCOLOR/a.qrc\t青\t#0000ff\n",
                     "row 2: \"COLOR/a.qrc\" is made twice"}),
    [](const testing::TestParamInfo<BadColourRow> &info) { return std::string(info.param.name); });

} // namespace
