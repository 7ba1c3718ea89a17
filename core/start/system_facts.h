#pragma once
// Facts of the system the program runs on, in the form the program's callers
// compare them. The program was written against a platform name ("NT" or
// "WIN"), a "major.minor" version and the screen's colour depth; here:
//  - the platform is "NT": the callers choose by it between a plain directory
//    listing ("NT") and an older way round ("WIN"); every system this runs on
//    lists directories the plain way;
//  - the version is the kernel's "major.minor" (QSysInfo::kernelVersion()),
//    "5.0" when it cannot be read (as when the version query failed);
//  - the colour depth is the primary screen's bits per pixel (QScreen::depth()).

#include <QString>

namespace sora {

struct PlatformFacts {
    QString g_WindowsPlatform; ///< "NT"
    QString g_WindowsVersion;  ///< "major.minor"
};

/// The facts of this system.
PlatformFacts CurrentPlatformFacts();
/// The facts for a kernel version text such as "6.1.0-18-amd64"; "5.0" when
/// it does not start with two numbers.
PlatformFacts PlatformFactsFor(const QString &kernelVersion);

/// Bits per pixel of the primary screen (g_ColorDepth); 32 when there is no
/// screen (nothing is then refused for lack of colours). Needs a QGuiApplication.
int ScreenColourDepth();

} // namespace sora
