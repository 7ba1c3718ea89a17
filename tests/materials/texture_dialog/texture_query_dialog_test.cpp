// The missing-texture question: its texts, the answer of each button and of
// the close box, and what the materials' services do with the answer.

#include "start_fixture.h"

#include "modal_dialog_answer.h"

#include "materials/texture_query_dialog.h"

#include "qvi.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using sora::Tex_QueryForm;
using sora::TextureQueryAnswer;

// Checks, once per way of answering it, the question asked when a texture's bitmap is missing. The
// fixture saves a small bitmap, the test creates a texture from it, and the row's press is queued
// before ShowTexQueryForm opens the dialog, since that call comes back only with the user's
// answer. The chooser handed to the services records what it was asked and returns the row's
// choice. Afterwards the returned answer, the modified flag and the texture's own state are
// compared with the row.
struct QueryCase {
    const char *name;
    std::function<void(Tex_QueryForm &)> press;
    // Only whether a value is present counts here. The test body puts in the path of the fixture's
    // bitmap, which is not known yet when the rows are built.
    std::optional<QString> chosen; ///< what the bitmap chooser answers
    TextureQueryAnswer answer;
    bool otherImage; ///< the texture keeps living with the chosen bitmap
};

std::ostream &operator<<(std::ostream &out, const QueryCase &c) { return out << c.name; }

class TextureQuery : public StartTest, public testing::WithParamInterface<QueryCase> {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        Qvi_Initialize();
        image = folder() + QStringLiteral("/other.bmp");
        QImage(8, 8, QImage::Format_RGB32).save(image, "BMP");
    }
    QString image;
};

TEST_P(TextureQuery, AnswersAndCarriesTheAnswerOut)
{
    const QueryCase &c = GetParam();
    const int texture = Qvi_CreateTexture(image);
    ASSERT_GE(texture, 0);
    // Cleared after the texture is created, so the 1 expected at the end can come only from
    // carrying out the answer. Every row expects it, discards included.
    context->state.g_DocumentModified = 0;
    int asked = 0;
    QString startedAt;
    const std::optional<QString> chosen = c.chosen ? std::optional<QString>(image) : std::nullopt;
    sora::SceneMaterialServices services(
        context->state,
        [&](const QString &missing) {
            ++asked;
            startedAt = missing;
            return chosen;
        },
        nullptr);
    answerNextDialog<Tex_QueryForm>([&c](Tex_QueryForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("テクスチャ"));
        EXPECT_EQ(form.Label1()->text(), QStringLiteral("ビットマップファイルが見つかりません。"));
        EXPECT_EQ(form.FileNameText()->text(), QStringLiteral("old/brick.bmp"));
        EXPECT_EQ(form.DiscardCmd()->text(), QStringLiteral("破棄"));
        EXPECT_EQ(form.DiscardAllCmd()->text(), QStringLiteral("全て破棄"));
        EXPECT_EQ(form.ReferenceCmd()->text(), QStringLiteral("参照..."));
        c.press(form);
        // A chooser that gave nothing leaves the question open: the user then drops the texture.
        if (form.isVisible())
            form.DiscardCmd()->click();
    });
    EXPECT_EQ(services.ShowTexQueryForm(texture, QStringLiteral("old/brick.bmp")), c.answer);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    QString file;
    // A return of 0 means the texture still exists. The discard rows therefore expect another
    // value, and only the row with a new bitmap goes on to compare the file name.
    EXPECT_EQ(Qvi_GetTextureFilename(texture, file) == 0, c.otherImage);
    if (c.otherImage) {
        EXPECT_EQ(file, image);
    }
    // The discard and close rows never reach the chooser, so the path it was given is checked only
    // when it was called.
    if (asked) {
        EXPECT_EQ(startedAt, QStringLiteral("old/brick.bmp"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachButton, TextureQuery,
    testing::Values(
        QueryCase{"Discard", [](Tex_QueryForm &f) { f.DiscardCmd()->click(); }, {}, TextureQueryAnswer::DiscardThis,
                  false},
        QueryCase{"DiscardAll", [](Tex_QueryForm &f) { f.DiscardAllCmd()->click(); }, {},
                  TextureQueryAnswer::DiscardAll, false},
        QueryCase{"CloseBox", [](Tex_QueryForm &f) { f.close(); }, {}, TextureQueryAnswer::DiscardThis, false},
        QueryCase{"OtherBitmap", [](Tex_QueryForm &f) { f.ReferenceCmd()->click(); }, QString(),
                  TextureQueryAnswer::OtherImage, true},
        QueryCase{"ChooserCancelled", [](Tex_QueryForm &f) { f.ReferenceCmd()->click(); }, std::nullopt,
                  TextureQueryAnswer::DiscardThis, false}),
    [](const testing::TestParamInfo<QueryCase> &info) { return info.param.name; });

} // namespace
