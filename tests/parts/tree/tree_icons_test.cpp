// Every icon number the tree uses has its picture in the share folder that
// the build makes from assets/table.tsv.

#include "core/services/asset_locator.h"
#include "parts/tree_icons.h"
#include "parts/tree_image_list.h"

#include <gtest/gtest.h>

using namespace sora;

namespace {

// Both ends of the ranges count, so a shape range covers LastShapeType + 1 numbers. A number
// outside the ranges has to stay without a picture.
bool used(int number)
{
    return (number >= TreeIcon::Scene && number <= TreeIcon::HiddenPart)
           || (number >= TreeIcon::Shape && number <= TreeIcon::Shape + TreeIcon::LastShapeType)
           || (number >= TreeIcon::HighlightedShape && number <= TreeIcon::HighlightedShape + TreeIcon::LastShapeType)
           || (number >= TreeIcon::Viewpoint && number <= TreeIcon::Light + 2);
}

TEST(TreeImageListTest, EveryUsedNumberHasAShippedPicture)
{
    const AssetLocator assets(QStringList{QStringLiteral(SORA_TEST_SHARE_DIR)});
    QStringList names;
    for (int number = 0; number <= 60; ++number) {
        SCOPED_TRACE(number);
        const QString name = TreeImageList::fileName(number);
        // Checked both ways: a used number without a name fails, and so does a name for an unused
        // number.
        EXPECT_EQ(!name.isEmpty(), used(number));
        if (name.isEmpty())
            continue;
        EXPECT_FALSE(names.contains(name)) << "one picture per number";
        names << name;
        EXPECT_FALSE(assets.find(name).isEmpty()) << name.toStdString();
    }
}

TEST(TreeImageListTest, IconsAreSixteenPixelPictures)
{
    const AssetLocator assets(QStringList{QStringLiteral(SORA_TEST_SHARE_DIR)});
    const TreeImageList images(assets);
    const QIcon part = images.icon(TreeIcon::Part);
    ASSERT_FALSE(part.isNull());
    // value(0) gives an invalid size when the list is empty, so an icon without a picture fails
    // the comparison instead of crashing.
    EXPECT_EQ(part.availableSizes().value(0), QSize(16, 16));
    EXPECT_TRUE(images.icon(TreeIcon::None).isNull()) << "the placeholder shows none";
}

} // namespace
