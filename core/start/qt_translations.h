#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialog)
// and its formats of dates, sizes and file types in Japanese like the rest
// of the interface, whatever the desktop's language.

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

namespace sora {

/// Installs Qt's Japanese translation ("qtbase_ja.qm" in `folder`, by default
/// Qt's translations folder) on `app`, with the few texts of Qt that file
/// lacks (the file dialog's "Folder"), and makes Japanese the default locale
/// (numbers written as before, without group separators), so that dates,
/// sizes and the desktop's names of file types read Japanese too. Call right
/// after the application object is made. A missing or unreadable file writes
/// one warning and leaves Qt's texts in English; the start goes on. True when
/// the translation is in place.
bool InstallQtTranslations(QCoreApplication &app,
                           const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace sora
