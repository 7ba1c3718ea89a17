/*
 * Switches Qt's own texts and the default locale to Japanese. The small built-in translator is
 * installed before the one loaded from the file; Qt asks the newest translator first, so the
 * file's text wins and the built-in table fills its gaps. Both are children of the application
 * object, which deletes them.
 */
#include "core/start/qt_translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

namespace sora {

namespace {
Q_LOGGING_CATEGORY(lcTranslations, "sora.translations")

/// Qt's texts that its Japanese translation does not hold: the type column
/// of the file dialog names folders, drives and links through these.
class TextsQtLacks : public QTranslator {
public:
    using QTranslator::QTranslator;

    // The base class counts as empty with no file loaded, and installTranslator() would then
    // return false and announce no language change.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char * /*disambiguation*/ = nullptr,
                      int /*n*/ = -1) const override
    {
        // A null string sends Qt on to the next translator.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct {
            const char *english;
            const char *japanese;
        } kTexts[] = {{"Folder", "フォルダ"}, {"Drive", "ドライブ"}, {"Shortcut", "ショートカット"}, {"Unknown", "不明"}};
        for (const auto &text : kTexts)
            if (qstrcmp(sourceText, text.english) == 0)
                return QString::fromUtf8(text.japanese);
        return {};
    }
};

} // namespace

bool InstallQtTranslations(QCoreApplication &app, const QString &folder)
{
    QLocale japanese(QLocale::Japanese, QLocale::Japan);
    japanese.setNumberOptions(QLocale::c().numberOptions());
    QLocale::setDefault(japanese);
    QCoreApplication::installTranslator(new TextsQtLacks(&app));
    auto *translator = new QTranslator(&app);
    // On failure just this translator goes: the locale and the built-in texts stay Japanese
    // although the result is false.
    if (!translator->load(QStringLiteral("qtbase_ja"), folder) || !QCoreApplication::installTranslator(translator)) {
        qCWarning(lcTranslations) << "Qt's Japanese texts not found in" << folder << "- Qt's own texts stay English";
        delete translator;
        return false;
    }
    return true;
}

} // namespace sora
