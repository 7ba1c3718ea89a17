// What a drag onto a pane carries: the kinds of payload recognised (file
// lists, texts, palette and file-browser items), the choice among several
// dropped files, and the action a drop answers.

#include "panes/drop_payload.h"
#include "panes/drops.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace sora {
namespace {

// ---------------------------------------------------------------- the kinds of payload

/// What the drop makes of one drag's data.
struct PayloadCase {
    // Becomes the last part of the gtest case name through the generator at the end of the suite,
    // so it must be unique in the table and hold letters and digits only.
    std::string name;
    // QMimeData is a QObject and cannot be copied, while gtest copies its parameters. The row
    // therefore holds a function that builds the data, and the test that runs it owns a fresh
    // object.
    std::function<std::unique_ptr<QMimeData>()> data;
    // The answer expected from IsUsableDrop, checked apart from what ReadDropPayload makes of the
    // same data.
    bool usable;
    /// For a palette or browser item: its description ("" when there is none).
    const char *item;
};
// gtest prints a parameter with this operator. Without it a failing row would show up as a dump of
// bytes.
std::ostream &operator<<(std::ostream &os, const PayloadCase &c) { return os << c.name; }

// The payload is taken as a C string, so it ends at the first zero byte; the rows write their line
// ends, "\n" or "\r\n", themselves.
std::unique_ptr<QMimeData> paletteData(const char *payload)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kPaletteItemMimeType), QByteArray(payload));
    return data;
}

std::unique_ptr<QMimeData> urlData(const QStringList &urls)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> list;
    for (const QString &u : urls)
        list << (u.startsWith(u'/') ? QUrl::fromLocalFile(u) : QUrl(u));
    data->setUrls(list);
    return data;
}

// Sets plain text and no URL list, so a row built with it tests the reading of an address or a
// path out of the text alone.
std::unique_ptr<QMimeData> textData(const QString &text)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

/// A one-line description of an item: source, file type, format, colour, target, palette kind, path.
std::string describe(const DroppedItem &item)
{
    // Each arg() call fills the lowest marker still open, so the order of the calls must follow
    // the order of the fields. The path goes in last: a percent sign with a digit in a file name
    // can then no longer be taken for a marker. A part from the palette reads "0 1 0 c-1 pick k3
    // /lib/chair.v3i", with c-1 where no scene colour is given.
    return QStringLiteral("%1 %2 %3 c%4 %5 k%6 %7")
        .arg(int(item.source))
        .arg(int(item.fileType))
        .arg(item.format)
        .arg(item.sceneColour)
        .arg(item.picksTarget ? QStringLiteral("pick") : QStringLiteral("sel"))
        .arg(item.paletteKind)
        .arg(item.path())
        .toStdString();
}

// Runs on plain mime data without an engine or a scene, which is why it does not build on the drop
// fixture.
class PayloadKinds : public testing::TestWithParam<PayloadCase> {};

TEST_P(PayloadKinds, AreRecognised)
{
    const PayloadCase &c = GetParam();
    const std::unique_ptr<QMimeData> data = c.data();
    // The quick test made during a drag and the full reading below get the same object, so a row
    // also pins that the two agree about it.
    EXPECT_EQ(IsUsableDrop(*data), c.usable);
    const DropPayload payload = ReadDropPayload(*data);
    // An empty description covers two situations: drags that are no palette item at all, such as
    // files and texts, and palette items whose lines are refused, such as one without a kind. In
    // both the optional has to stay empty.
    if (*c.item) {
        // The assertion ends the test here when the item is absent, since the next line
        // dereferences the optional.
        ASSERT_TRUE(payload.paletteItem.has_value());
        EXPECT_EQ(describe(*payload.paletteItem), c.item);
    } else {
        EXPECT_FALSE(payload.paletteItem.has_value());
    }
}

// Sources: 0 palette, 1 browser, 2 another program; file types: 1 part, 2 material, 3 colour;
// formats: -2 qrc, -1 dxf, 0 v3i, 1 qrm, 2 bmp, 3 mtb, 99 unknown.
INSTANTIATE_TEST_SUITE_P(
    Drags, PayloadKinds,
    testing::Values(
        PayloadCase{"PartFileFromFileManager", [] { return urlData({"/home/u/chair.v3i"}); }, true, ""},
        PayloadCase{"DocumentAsPart", [] { return urlData({"/home/u/room.qrm"}); }, true, ""},
        PayloadCase{"UpperCaseExtension", [] { return urlData({"/home/u/CHAIR.V3I"}); }, true, ""},
        PayloadCase{"DxfFile", [] { return urlData({"/home/u/plan.dxf"}); }, true, ""},
        PayloadCase{"TextureImage", [] { return urlData({"/home/u/wood.bmp"}); }, true, ""},
        PayloadCase{"TextureBank", [] { return urlData({"/home/u/roof.mtb"}); }, true, ""},
        PayloadCase{"ColourFile", [] { return urlData({"/home/u/red.qrc"}); }, true, ""},
        PayloadCase{"OtherFile", [] { return urlData({"/home/u/notes.txt"}); }, false, ""},
        PayloadCase{"NameWithoutDot", [] { return urlData({"/home/u/chairv3i"}); }, false, ""},
        PayloadCase{"RemotePartFile", [] { return urlData({"http://example.com/chair.v3i"}); }, true, ""},
        PayloadCase{"RemoteOtherFile", [] { return urlData({"http://example.com/page.html"}); }, false, ""},
        PayloadCase{"TextUrl", [] { return textData(QStringLiteral("http://example.com/a.bmp")); }, true, ""},
        PayloadCase{"TextOfNoFile", [] { return textData(QStringLiteral("just words")); }, false, ""},
        PayloadCase{"TextOfMissingPath", [] { return textData(QStringLiteral("/nowhere/chair.v3i")); }, false, ""},
        PayloadCase{"EmptyData", [] { return std::make_unique<QMimeData>(); }, false, ""},
        PayloadCase{"PalettePart", [] { return paletteData("kind=part\npath=/lib/chair.v3i\n"); }, true,
                    "0 1 0 c-1 pick k3 /lib/chair.v3i"},
        PayloadCase{"PaletteDxf", [] { return paletteData("kind=part\npath=/lib/plan.DXF"); }, true,
                    "0 1 -1 c-1 pick k3 /lib/plan.DXF"},
        PayloadCase{"PaletteTextureOnSelection",
                    [] { return paletteData("source=palette\nkind=texture\npath=/tex/wood.bmp\ntarget=selection\n"); },
                    true, "0 2 2 c-1 sel k2 /tex/wood.bmp"},
        PayloadCase{"PaletteSceneColour", [] { return paletteData("kind=colour\ncolour=5\n"); }, true,
                    "0 3 99 c5 pick k1 "},
        PayloadCase{"PaletteColourFile", [] { return paletteData("kind=colour\r\npath=/col/red.qrc\r\n"); }, true,
                    "0 3 -2 c-1 pick k1 /col/red.qrc"},
        PayloadCase{"ExteriorStylePack", [] { return paletteData("kind=exterior-style\npath=/sty/ext1.qrm"); }, true,
                    "0 2 1 c-1 pick k7 /sty/ext1.qrm"},
        PayloadCase{"InteriorStylePack", [] { return paletteData("kind=interior-style\npath=/sty/int1.qrm"); }, true,
                    "0 2 1 c-1 pick k8 /sty/int1.qrm"},
        PayloadCase{"BrowserThumbnail", [] { return paletteData("source=browser\npath=/lib/desk.v3i"); }, true,
                    "1 1 0 c-1 pick k0 /lib/desk.v3i"},
        PayloadCase{"BrowserTextureRefused", [] { return paletteData("source=browser\nkind=texture\npath=/t/a.bmp"); },
                    false, ""},
        PayloadCase{"PaletteItemWithoutPath", [] { return paletteData("kind=part\n"); }, false, ""},
        PayloadCase{"PaletteItemWithoutKind", [] { return paletteData("path=/lib/chair.v3i\n"); }, false, ""},
        PayloadCase{"UnknownKind", [] { return paletteData("kind=walk\npath=/lib/chair.v3i\n"); }, false, ""},
        PayloadCase{"ColourIndexOnPart", [] { return paletteData("kind=part\ncolour=3\npath=/l/c.v3i"); }, false, ""},
        PayloadCase{"NegativeColour", [] { return paletteData("kind=colour\ncolour=-2\n"); }, false, ""},
        PayloadCase{"BadTarget", [] { return paletteData("kind=colour\ncolour=2\ntarget=all\n"); }, false, ""},
        PayloadCase{"LineWithoutEquals", [] { return paletteData("kind=part\npath /lib/chair.v3i\n"); }, false, ""}),
    [](const testing::TestParamInfo<PayloadCase> &info) { return info.param.name; });

// Ties the writer and the reader of the palette format together: a field added to one of them but
// not to the other is lost on the way and shows in the description.
TEST(PayloadKinds, APaletteItemReadsBackAsItWasWritten)
{
    DroppedItem item;
    item.source = DragSourceKind::Palette;
    item.fileType = DropFileType::Material;
    item.paletteKind = PaletteKind::InteriorStyles;
    // The folder keeps its closing slash because path() joins folder and name directly. The
    // Japanese letters check that writer and reader use the same text encoding.
    item.folder = QStringLiteral("/スタイル/");
    item.name = QStringLiteral("和室.qrm");
    // A payload without a target line reads as "pick", as the PalettePart row shows. With false
    // here, a target that was not written would come back as "pick" and fail the comparison.
    item.picksTarget = false;
    const std::optional<DroppedItem> back = ParsePaletteItem(PaletteItemPayload(item));
    ASSERT_TRUE(back.has_value());
    // The test sets neither format nor colour on the item. The 1 agrees with the qrm ending, as in
    // the style pack rows above, and c-1 is what a payload without a colour line gives.
    EXPECT_EQ(describe(*back), "0 2 1 c-1 sel k8 /スタイル/和室.qrm");
}

// Needs a file on disk, since a path given as text counts only when the file exists. A path in a
// URL list is not held to that, as the rows with /home/u show.
TEST(PayloadKinds, ATextHoldingThePathOfAPartFileIsUsable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chair.v3i"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte is no part file, yet the drop is usable: the name and the existence of the file
    // decide, and its content matters only once it is read.
    f.write("x");
    f.close();
    EXPECT_TRUE(IsUsableDrop(*textData(path)));
    // Same folder and same extension as above, so the missing file is the one difference between
    // the two answers.
    EXPECT_FALSE(IsUsableDrop(*textData(dir.filePath(QStringLiteral("other.v3i")))));
}

// ---------------------------------------------------------------- several files dropped at once

struct NamesCase {
    std::string name;
    // With false a list of images or colours shrinks to its first usable entry, with true the
    // usable ones of that kind stay. Part files are kept together in either case.
    bool multipleFiles;
    QStringList dropped;
    // Compared as a whole list, so the order of the drop and the case of the names have to survive
    // as well.
    QStringList kept;
};
std::ostream &operator<<(std::ostream &os, const NamesCase &c) { return os << c.name; }

class DroppedFileNames : public testing::TestWithParam<NamesCase> {};

TEST_P(DroppedFileNames, KeepTheUsableOnes)
{
    const NamesCase &c = GetParam();
    EXPECT_EQ(GetDroppedFileNames(c.multipleFiles, c.dropped), c.kept);
}

// The kinds are ranked part files, then images, then colours, and one drop yields a single kind.
// From w.bmp, c.v3i and r.qrc just c.v3i remains; without the part file the image would win over
// the colour. Files of other kinds are skipped wherever they stand, so x.txt ahead of w.bmp does
// not take the place of the first image.
INSTANTIATE_TEST_SUITE_P(
    Lists, DroppedFileNames,
    testing::Values(
        NamesCase{"AllPartFilesInOrder", false, {"/a/c.v3i", "/a/b.qrm", "/a/A.DXF"}, {"/a/c.v3i", "/a/b.qrm", "/a/A.DXF"}},
        NamesCase{"PartFilesBeatImages", false, {"/a/w.bmp", "/a/c.v3i", "/a/r.qrc"}, {"/a/c.v3i"}},
        NamesCase{"OnlyTheFirstImage", false, {"/a/x.txt", "/a/w.bmp", "/a/b.mtb"}, {"/a/w.bmp"}},
        NamesCase{"EveryImageForThePalette", true, {"/a/w.bmp", "/a/x.txt", "/a/b.mtb"}, {"/a/w.bmp", "/a/b.mtb"}},
        NamesCase{"ImagesBeatColours", false, {"/a/r.qrc", "/a/W.BMP"}, {"/a/W.BMP"}},
        NamesCase{"OnlyTheFirstColour", false, {"/a/r.qrc", "/a/g.qrc"}, {"/a/r.qrc"}},
        NamesCase{"EveryColourForThePalette", true, {"/a/r.qrc", "/a/g.qrc"}, {"/a/r.qrc", "/a/g.qrc"}},
        NamesCase{"NothingUsable", false, {"/a/x.txt", "/a/y.png"}, {}},
        NamesCase{"NothingDropped", false, {}, {}}),
    [](const testing::TestParamInfo<NamesCase> &info) { return info.param.name; });

// ---------------------------------------------------------------- the action answered

struct ActionCase {
    std::string name;
    // The set of actions the drag source allows; the answer has to be one of these or
    // IgnoreAction.
    Qt::DropActions offered;
    Qt::DropAction answer;
};
std::ostream &operator<<(std::ostream &os, const ActionCase &c) { return os << c.name; }

class DropAction : public testing::TestWithParam<ActionCase> {};

// A drop never answers a move: the file manager would delete the dropped file.
TEST_P(DropAction, NeverMovesTheSourceFile)
{
    EXPECT_EQ(DropActionFor(GetParam().offered), GetParam().answer);
}

// Copy wins wherever it is offered, and link is the second choice. A source that offers nothing
// but a move gets IgnoreAction, so the drop is declined rather than turned into an action that was
// not offered.
INSTANTIATE_TEST_SUITE_P(
    Offers, DropAction,
    testing::Values(ActionCase{"CopyOrMove", Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
                    ActionCase{"Everything", Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction},
                    ActionCase{"LinkOnly", Qt::LinkAction, Qt::LinkAction},
                    ActionCase{"MoveOrLink", Qt::MoveAction | Qt::LinkAction, Qt::LinkAction},
                    ActionCase{"MoveOnly", Qt::MoveAction, Qt::IgnoreAction},
                    ActionCase{"Nothing", Qt::IgnoreAction, Qt::IgnoreAction}),
    [](const testing::TestParamInfo<ActionCase> &info) { return info.param.name; });

} // namespace
} // namespace sora
