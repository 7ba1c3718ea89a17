/*
 * Opens web pages and PDF manuals by number, with the numbers indexing two constant tables. A
 * number without an entry gives an empty text, and the two commands take that as a reason to do
 * nothing. A page is reached through the address in its shortcut file, a manual through its path
 * on disk; both then go to the opener, whose answer arrives in a callback that shows a message on
 * refusal.
 */
#include "output/help_documents.h"

#include "core/basics/message_presenter.h"
#include "core/services/desktop_opener.h"
#include "core/services/internet_shortcut.h"
#include "core/settings/qv_regist_class.h"
#include "core/start/program_requests.h"

#include <QFileInfo>

namespace sora {

namespace {

struct WebPage {
    const char *file;
    const char *status;
};

// By page number; 6 has no page.
constexpr WebPage kPages[HelpDocuments::PageCount] = {
    {"SUPPORT.URL", "サポート情報ページ を開きます"},
    {"ZELVHOME.URL", "ソラベルタ2004のページを開きます"},
    {"LINEUP.URL", "「ティルマ」のページを開きます"},
    {"CENTER.URL", "素材ダウンロード「ソルダン」のページを開きます"},
    {"ALBUM.URL", "「ミレトア」のページを開きます"},
    {"DODOVUV.URL", "「ロシェル」のページを開きます"},
    {nullptr, nullptr},
    {"HOMEPAGE.URL", "クオルベーンホームページを開きます"},
};

struct Manual {
    const char *title;
    const char *file;
};

constexpr Manual kManuals[HelpDocuments::ManualCount] = {
    {"ユーザーズマニュアル", "uman2004.pdf"},
    {"リファレンスマニュアル", "rman2004.pdf"},
};

// One opener serves every HelpDocuments object. Being static, it outlives the constructor call
// that stores its address.
SystemDesktopOpener &desktop()
{
    static SystemDesktopOpener opener;
    return opener;
}

} // namespace

HelpDocuments::HelpDocuments(ProgramRequests &program, MessagePresenter &messages, QvRegistClass &settings,
                             QString productTitle)
    : m_program(program), m_messages(messages), m_settings(settings), m_productTitle(std::move(productTitle)),
      m_opener(&desktop())
{
}

QString HelpDocuments::pageFile(int page)
{
    // The null entry is tested before the conversion, so page 6 gives the same empty text as -1 or
    // 8.
    return page >= 0 && page < PageCount && kPages[page].file ? QString::fromUtf8(kPages[page].file) : QString();
}

QString HelpDocuments::pageStatusText(int page)
{
    return page >= 0 && page < PageCount && kPages[page].status ? QString::fromUtf8(kPages[page].status) : QString();
}

QString HelpDocuments::manualTitle(int manual)
{
    return manual >= 0 && manual < ManualCount ? QString::fromUtf8(kManuals[manual].title) : QString();
}

QString HelpDocuments::manualFile(int manual)
{
    return manual >= 0 && manual < ManualCount ? QString::fromUtf8(kManuals[manual].file) : QString();
}

QString HelpDocuments::notSetUpText(const QString &title) { return title + QStringLiteral("はセットアップされていません"); }

QString HelpDocuments::noPdfReaderText(const QString &productTitle)
{
    // The marker %1 stands twice in the text, and a single arg call fills both places.
    return QStringLiteral("Acrobat Readerがセットアップされていないため、マニュアルを読むことができません。\n"
                          "いったん%1を終了させたあと、\n"
                          "%1セットアップディスクをドライブにセットして、\n"
                          "Acrobat Readerのセットアップを行ってください。")
        .arg(productTitle);
}

QString HelpDocuments::noBrowserText(const QString &address)
{
    return QStringLiteral("ページを開くプログラム（ＷＥＢブラウザ）が見つかりません。\n%1").arg(address);
}

void HelpDocuments::tell(const QString &text)
{
    m_messages.show(m_productTitle, text, MessagePresenter::Icon::Information, MessagePresenter::Buttons::Ok);
}

bool HelpDocuments::openShortcut(const QString &path)
{
    const InternetShortcut shortcut = ReadInternetShortcut(path);
    if (shortcut.problem != InternetShortcut::Problem::None) {
        // The message comes from the reader's own problem report; the address is not used in this
        // case.
        tell(InternetShortcutProblemText(shortcut, path));
        return false;
    }
    // Kept as text for the message alone. The callback holds its own copy because the local
    // shortcut may be gone when the answer comes.
    const QString address = shortcut.page.toDisplayString();
    m_opener->open(shortcut.page, &m_answers, [this, address](bool taken) {
        if (!taken)
            tell(noBrowserText(address));
    });
    return true;
}

void HelpDocuments::Etc_OpenWebPage(int page)
{
    const QString file = pageFile(page);
    if (file.isEmpty())
        return;
    m_program.ShowStatusMessage(pageStatusText(page));
    // The join adds no separator, so it relies on InstallDir() ending in one.
    openShortcut(m_settings.InstallDir() + file);
}

void HelpDocuments::Hlp_OpenManual(int manual)
{
    const QString title = manualTitle(manual);
    if (title.isEmpty())
        return;
    const QString path = m_settings.InstallDir() + QStringLiteral("help/") + manualFile(manual);
    // Testing first keeps the two failures apart: a manual that is absent is told here, a missing
    // PDF reader in the callback below. A folder of the same name does not count as the manual.
    if (!QFileInfo(path).isFile()) {
        tell(notSetUpText(title));
        return;
    }
    m_program.ShowStatusMessage(title + QStringLiteral("を開きます"));
    m_opener->open(QUrl::fromLocalFile(path), &m_answers, [this](bool taken) {
        if (!taken)
            tell(noPdfReaderText(m_productTitle));
    });
}

} // namespace sora
