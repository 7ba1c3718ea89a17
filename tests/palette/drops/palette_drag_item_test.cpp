// What a drag of the colour palette's "使用中" tab carries: the scene colour
// its list names, not a file.
#include "core/settings_fixture.h"

#include "library/library_folder_lists.h"
#include "library/palette_class.h"
#include "palette/palette_thumbnail_cache.h"
#include "palette/palette_view.h"

#include <QTemporaryDir>

using namespace sora;

namespace {

// Opens tab 1 of kind 3 in a palette view over temporary folders, fills the model by hand with two
// colours and asks the view for the drag item of an entry. The data runs from the model's entry
// through dragItem to the payload bytes, and in the second test back through ParsePaletteItem. The
// entries are set after the tab is selected.
class ColoursInUse : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        view.loadAllTabs(dir.filePath(QStringLiteral("install")), dir.filePath(QStringLiteral("data")));
        view.selectKind(3);
        ASSERT_TRUE(view.selectTab(1));
        // As the in-use list keeps them: the name, and the engine index negated.
        model.setCurFileNum(2);
        model.setCurFileName(0, QStringLiteral("赤"));
        model.setCurFileLength(0, -4);
        model.setCurFileName(1, QStringLiteral("白"));
        // Index 0 is its own negation, so it must still count as a colour and not as an absent
        // one.
        model.setCurFileLength(1, 0);
    }

    // Declared first because thumbnails takes its path from it during construction.
    QTemporaryDir dir;
    PaletteClass model;
    LibraryFolderLists lists;
    PaletteThumbnailCache thumbnails{dir.filePath(QStringLiteral("cache"))};
    PaletteView view{model, lists, thumbnails};
};

TEST_F(ColoursInUse, ADragCarriesTheSceneColour)
{
    // Entry 0 holds -4 and must give colour 4.
    for (const auto &[entry, colour] : {std::pair{0, 4}, std::pair{1, 0}}) {
        const std::optional<DroppedItem> item = view.dragItem(entry, false);
        ASSERT_TRUE(item) << entry;
        EXPECT_EQ(item->sceneColour, colour);
        EXPECT_EQ(item->fileType, DropFileType::Colour);
        EXPECT_TRUE(item->name.isEmpty());
        EXPECT_EQ(PaletteItemPayload(*item), QStringLiteral("source=palette\nkind=colour\ncolour=%1\n").arg(colour).toUtf8());
    }
}

TEST_F(ColoursInUse, WithCtrlItGoesToTheSelection)
{
    const std::optional<DroppedItem> item = view.dragItem(0, true);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->picksTarget);
    const std::optional<DroppedItem> back = ParsePaletteItem(PaletteItemPayload(*item));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sceneColour, 4);
    // The flag has to survive the trip through the payload, not just be set on the item.
    EXPECT_FALSE(back->picksTarget);
}

} // namespace
