// The settings file's text form.

#include "store/settings_document.h"

#include <gtest/gtest.h>

namespace {

using qv::SettingsDocument;
using qv::SettingsValue;

// Sections come out in the order their keys were first made, not sorted: Directories is created
// last and stands last. A nested key such as Palette/Tab1 is written as one section under its full
// path, with no separate section for Palette.
TEST(SettingsDocumentTest, WritesTheDocumentedLayout)
{
    SettingsDocument doc;
    doc.set(QStringLiteral("Environment"), QStringLiteral("Shading"), SettingsValue(2));
    doc.set(QStringLiteral("Environment"), QStringLiteral("Title"), SettingsValue(QStringLiteral("My house")));
    doc.set(QStringLiteral("Palette/Tab1"), QStringLiteral("Color"), SettingsValue(-5));
    // A key without values still gets its header, so an empty key survives being written. The
    // blank line only separates sections, so none follows the last one.
    doc.createKey(QStringLiteral("Directories"));

    EXPECT_EQ(doc.serialize(),
              "[Environment]\n"
              "Shading=i:2\n"
              "Title=s:My house\n"
              "\n"
              "[Palette/Tab1]\n"
              "Color=i:-5\n"
              "\n"
              "[Directories]\n");
}

TEST(SettingsDocumentTest, ReadsAHandEditedFile)
{
    // Byte order mark, CRLF line ends, comments, blank lines, indentation, a
    // section given twice and a value given twice.
    const QByteArray text = "\xEF\xBB\xBF; edited by hand\r\n"
                            "\r\n"
                            "  [Environment]  \r\n"
                            "# unit is mm\r\n"
                            "\tShading=i:3\r\n"
                            "Title=s:\\sA house\\nwith two lines\\s\r\n"
                            "[Directories]\r\n"
                            "Textures=s:/srv/textures\r\n"
                            "[environment]\r\n"
                            "SHADING=i:4\r\n";

    // The two Environment sections differ only in case and must merge into one key. The later
    // value wins: Shading is read as 3, then SHADING replaces it with 4.
    const std::optional<SettingsDocument> doc = SettingsDocument::parse(text);
    ASSERT_TRUE(doc.has_value());

    // Looked up in lower case on purpose. The entry found keeps the spelling it was first given,
    // Shading, even though its value came from SHADING.
    const auto *shading = doc->find(QStringLiteral("Environment"), QStringLiteral("shading"));
    ASSERT_NE(shading, nullptr);
    EXPECT_EQ(shading->name, QStringLiteral("Shading"));
    EXPECT_EQ(std::get<qint32>(shading->value), 4);

    // The escape \s stands for a space and \n for a line break, which lets a one-line value hold
    // spaces at its ends and several lines.
    const auto *title = doc->find(QStringLiteral("Environment"), QStringLiteral("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::get<QString>(title->value), QStringLiteral(" A house\nwith two lines "));

    // An empty path asks for the top-level keys. The repeated section adds no second entry, and
    // the order is that of first appearance.
    EXPECT_EQ(doc->childKeys(QString()),
              QStringList({QStringLiteral("Environment"), QStringLiteral("Directories")}));
    const auto *textures = doc->find(QStringLiteral("Directories"), QStringLiteral("Textures"));
    ASSERT_NE(textures, nullptr);
    EXPECT_EQ(std::get<QString>(textures->value), QStringLiteral("/srv/textures"));
}

TEST(SettingsDocumentTest, ACopyKeepsWhatItHeldWhenTheOriginalChanges)
{
    SettingsDocument doc;
    doc.set(QStringLiteral("Environment"), QStringLiteral("Shading"), qint32(1));
    doc.set(QStringLiteral("Environment"), QStringLiteral("Folder"), QStringLiteral("/home/a"));
    const SettingsDocument copy = doc;
    // Taken before the original changes, as the reference for both comparisons below. The three
    // edits then cover replacing a value, removing one and adding one.
    const QByteArray held = copy.serialize();

    doc.set(QStringLiteral("Environment"), QStringLiteral("Shading"), qint32(2));
    doc.remove(QStringLiteral("Environment"), QStringLiteral("Folder"));
    doc.set(QStringLiteral("Environment"), QStringLiteral("Height"), qint32(5));

    EXPECT_EQ(copy.serialize(), held);
    // Shows that the edits really changed the original; without this, the check on the copy could
    // pass with nothing having happened.
    EXPECT_NE(doc.serialize(), held);
}

TEST(SettingsDocumentTest, EmptyTextIsAnEmptyDocument)
{
    // Empty input must give a document with nothing in it, not the empty optional that would mean
    // a failed parse.
    const std::optional<SettingsDocument> doc = SettingsDocument::parse(QByteArray());
    ASSERT_TRUE(doc.has_value());
    EXPECT_TRUE(doc->isEmpty());
}

} // namespace
