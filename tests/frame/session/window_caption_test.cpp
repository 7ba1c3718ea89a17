/*
 * Checks the main window's title text as a pure function of product title, path, modified flag and
 * start mode, without a running program. A table of cases covers the whole caption, and a separate
 * test covers how a long path is shortened.
 */
#include "frame/session/window_caption.h"

#include <gtest/gtest.h>

using sora::CaptionDocumentName;
using sora::MainWindowCaption;

struct CaptionCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char *name;
    QString path;
    int modified;
    // 0 adds nothing; 1 and 2 each add their own text, and in both of those cases the modified
    // mark is left out although the flag is 1.
    int startMode;
    QString expected;
};

class WindowCaption : public testing::TestWithParam<CaptionCase> {};

TEST_P(WindowCaption, TitleNameModifiedMarkAndStartMode)
{
    const CaptionCase &c = GetParam();
    EXPECT_EQ(MainWindowCaption(QStringLiteral("ソラベルタ2004"), c.path, c.modified, c.startMode), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowCaption,
    testing::Values(
        CaptionCase{"new_document", {}, 0, 0, QStringLiteral("ソラベルタ2004  －［新規］")},
        CaptionCase{"modified_new_document", {}, 1, 0, QStringLiteral("ソラベルタ2004  －［新規（変更）］")},
        CaptionCase{"named", QStringLiteral("/home/u/家.qrm"), 0, 0, QStringLiteral("ソラベルタ2004  －［/home/u/家.qrm］")},
        CaptionCase{"viewer_never_shows_the_mark", QStringLiteral("/a.qrm"), 1, 1,
                    QStringLiteral("ソラベルタ2004  －［/a.qrm］ ＜ウォークスルー専用モード＞")},
        CaptionCase{"walk_start", QStringLiteral("/a.qrm"), 1, 2,
                    QStringLiteral("ソラベルタ2004  －［/a.qrm］ ＜ウォークスルー起動モード＞")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CaptionDocumentName, LongPathsKeepTheirStartAndTheTailFromALastSeparator)
{
    // 49 characters: shown whole.
    const QString short49 = QStringLiteral("/") + QString(48, QLatin1Char('a'));
    EXPECT_EQ(CaptionDocumentName(short49), short49);
    // 63 characters whose only "/" among the last 30 is the 12th from the end.
    const QString long63 = QStringLiteral("/ho") + QString(48, QLatin1Char('b')) + QStringLiteral("/cdefghij.qr");
    ASSERT_EQ(long63.size(), 63);
    // The first three characters, three dots, then the 12 from the separator on: 18 in place of
    // 63.
    EXPECT_EQ(CaptionDocumentName(long63), QStringLiteral("/ho.../cdefghij.qr"));
    // No separator among the last 31: the tail is the last character.
    const QString noSlash = QStringLiteral("/x") + QString(60, QLatin1Char('c'));
    EXPECT_EQ(CaptionDocumentName(noSlash), QStringLiteral("/xc...c"));
}
