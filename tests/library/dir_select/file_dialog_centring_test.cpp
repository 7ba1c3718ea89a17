// The program's file dialogs come up in the middle of their screen once, and
// stay where the user moved them when shown again.

#include "core/documents/file_dialog_panel.h"
#include "core/documents/file_dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Works out the place from the frame's size, not the contents' alone. On a free area of 1920 x
// 1080 at 0,0, a 420 x 300 frame comes to (750, 390).
QPoint centredPlace(const QWidget &window)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = window.frameGeometry().size();
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
}

TEST(FileDialogCentring, APreparedFileDialogShowsCentredOnceAndThenKeepsTheUsersPlace)
{
    QFileDialog dialog;
    sora::PrepareFileDialog(dialog, {QStringLiteral("光源設定を開く"), QString(), QStringLiteral("*.mlt"),
                                     QStringLiteral("光源設定記録ファイル(*.mlt) | *.mlt"), QString()});
    dialog.resize(420, 300);
    // A place clearly off centre, so that the first show has something to override.
    dialog.move(3, 4);
    dialog.show();
    EXPECT_EQ(dialog.pos(), centredPlace(dialog));
    EXPECT_NE(dialog.pos(), QPoint(3, 4));
    // The text after "|" is the pattern; only the description before it reaches the filter list.
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("光源設定記録ファイル(*.mlt)")});

    dialog.hide();
    // Stands for the user's move; the second show must not centre again.
    dialog.move(5, 6);
    dialog.show();
    EXPECT_EQ(dialog.pos(), QPoint(5, 6));
    dialog.hide();
}

TEST(FileDialogCentring, CentringFollowsTheWindowsSize)
{
    // The odd size checks the rounding: 800 - 501 = 299, halved to 149.
    for (const QSize size : {QSize(200, 100), QSize(501, 333), QSize(640, 480)}) {
        QDialog dialog;
        dialog.resize(size);
        dialog.move(1, 1);
        sora::CentreWhenFirstShown(dialog);
        dialog.show();
        EXPECT_EQ(dialog.pos(), centredPlace(dialog)) << size.width() << "x" << size.height();
        EXPECT_EQ(dialog.size(), size);
        dialog.hide();
    }
}

} // namespace
