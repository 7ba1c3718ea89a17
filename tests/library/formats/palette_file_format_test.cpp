/*
 * Checks two lookups of the palette: from a file name to its format, and from a kind number to a
 * palette index. Both are plain functions without state, so each table row stands alone. Names and
 * numbers that match nothing have a defined result as well: Unknown for a name, the index passed
 * in for a kind.
 */
#include "library/palette_file_format.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char *name;
    int format;
};

class FileFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(FileFormat, ComesFromTheLastThreeLettersWithoutRegardToCase)
{
    EXPECT_EQ(sora::PaletteFileFormatOf(QString::fromUtf8(GetParam().name)), GetParam().format);
}

// No dot is needed: "mtb" alone is a texture bank, since just the last three letters count.
INSTANTIATE_TEST_SUITE_P(Names, FileFormat,
                         testing::Values(FormatCase{"白.qrc", sora::PaletteFileFormat::ColourFile},
                                         FormatCase{"plan.DXF", sora::PaletteFileFormat::Dxf},
                                         FormatCase{"椅子.v3i", sora::PaletteFileFormat::V3i},
                                         FormatCase{"desk.Qrm", sora::PaletteFileFormat::Qrm},
                                         FormatCase{"brick.BMP", sora::PaletteFileFormat::Bitmap},
                                         FormatCase{"tile.mtb", sora::PaletteFileFormat::TextureBank},
                                         FormatCase{"notes.txt", sora::PaletteFileFormat::Unknown},
                                         FormatCase{"mtb", sora::PaletteFileFormat::TextureBank},
                                         FormatCase{"", sora::PaletteFileFormat::Unknown}));

TEST(PaletteIndexOfKind, KindsOneToFourAndSevenAndEightMapAndTheOthersKeepTheCurrentIndex)
{
    // In the rows that map, `current` differs from the expected index, so returning it unchanged
    // would fail: kind 1 with current 4 must give 0. Kinds 4 and 7 share index 3.
    const struct {
        int kind, current, index;
    } cases[] = {{1, 4, 0}, {2, 4, 1}, {3, 0, 2}, {4, 0, 3}, {7, 0, 3}, {8, 0, 4},
                 {5, 2, 2}, {6, 1, 1}, {0, 2, 2}, {9, 3, 3}, {-1, 1, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(sora::PaletteIndexOfKind(c.kind, c.current), c.index) << "kind " << c.kind;
}

} // namespace
