#include "core/start/qt_translations.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTranslator>

namespace sora {

namespace {
Q_LOGGING_CATEGORY(lcTranslations, "sora.translations")
} // namespace

bool InstallQtTranslations(QCoreApplication &app, const QString &folder)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"), folder) || !QCoreApplication::installTranslator(translator)) {
        qCWarning(lcTranslations) << "Qt's Japanese texts not found in" << folder << "- Qt's own texts stay English";
        delete translator;
        return false;
    }
    return true;
}

} // namespace sora
