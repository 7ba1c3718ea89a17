// The interface's texts in the Noto CJK face, Latin letters included, at the
// size the desktop gives.

#include "core/start/interface_font.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>

namespace {

TEST(InterfaceFont, JapaneseAndLatinTextsAreLaidOutInTheCjkFace)
{
    const QFont before = QApplication::font();
    sora::UseInterfaceFont();
    QLabel label(QStringLiteral("ソラベルタ2004を起動しています。 Ctrl+F1"));
    EXPECT_EQ(QFontInfo(label.font()).family(), QString::fromLatin1(sora::kInterfaceFontFamily))
        << "the face the program ships with (fonts-noto-cjk)";
    EXPECT_EQ(label.font().pointSizeF(), before.pointSizeF());
    EXPECT_GT(label.sizeHint().width(), 0);
}

} // namespace
