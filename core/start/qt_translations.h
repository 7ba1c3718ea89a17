#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialog)
// in Japanese like the rest of the interface, whatever the desktop's language.

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

namespace sora {

/// Installs Qt's Japanese translation ("qtbase_ja.qm" in `folder`, by default
/// Qt's translations folder) on `app`. Call right after the application object
/// is made. A missing or unreadable file writes one warning and leaves Qt's
/// texts in English; the start goes on. True when the translation is in place.
bool InstallQtTranslations(QCoreApplication &app,
                           const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace sora
