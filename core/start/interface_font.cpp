/*
 * Puts the CJK family first in the application font's list and keeps the desktop's family behind
 * it.
 */
#include "core/start/interface_font.h"

#include <QApplication>
#include <QFont>

namespace sora {

void UseInterfaceFont()
{
    QFont font = QApplication::font();
    font.setFamilies({QString::fromLatin1(kInterfaceFontFamily), font.family()});
    QApplication::setFont(font);
}

} // namespace sora
