/*
 * Reduces the kernel version and the primary screen to the simple values callers compare, with a
 * fallback for whatever cannot be read.
 */
#include "core/start/system_facts.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>

namespace sora {

PlatformFacts CurrentPlatformFacts()
{
    return PlatformFactsFor(QSysInfo::kernelVersion());
}

PlatformFacts PlatformFactsFor(const QString &kernelVersion)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d+)\.(\d+))"));
    const QRegularExpressionMatch m = pattern.match(kernelVersion);
    PlatformFacts facts;
    facts.g_WindowsPlatform = QStringLiteral("NT");
    // Passing through int drops leading zeros, and the rest of the text is ignored: "6.08.2" gives
    // "6.8".
    facts.g_WindowsVersion = m.hasMatch()
        ? QString::number(m.captured(1).toInt()) + u'.' + QString::number(m.captured(2).toInt())
        : QStringLiteral("5.0");
    return facts;
}

int ScreenColourDepth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // primaryScreen() is null without a screen, so that test comes first.
    return screen && screen->depth() > 0 ? screen->depth() : 32;
}

} // namespace sora
