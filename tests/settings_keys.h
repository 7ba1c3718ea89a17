#pragma once
// The keys of the settings store that tests read, write and clear, under the
// names the program keeps them.

#include <QString>

/// The display, start-up and creation options.
inline const QString kEnvironment = QStringLiteral("Environment");
/// The palettes' options.
inline const QString kPalette = QStringLiteral("Palette");
