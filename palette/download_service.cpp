#include "palette/download_service.h"

#include "palette/download_archive.h"
#include "palette/download_transfer.h"
#include "palette/download_window.h"
#include "palette/palette_library_sources.h"

#include "core/basics/message_presenter.h"
#include "core/dialogs/long_work.h"
#include "core/basics/path_helpers.h"
#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "core/settings/setting_decl.h"
#include "panes/drop_payload.h" // PaletteKind

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

namespace sora {

namespace {

struct KindEnding {
    const char *ending;
    int kind;
};

// Looked for in this order: a colour file first, then the pictures, then the parts.
constexpr KindEnding kEndings[] = {
    {".qrc", PaletteKind::Colours}, {".bmp", PaletteKind::Textures}, {".mtb", PaletteKind::Textures},
    {".v3i", PaletteKind::Parts},   {".qrm", PaletteKind::Parts},    {".dxf", PaletteKind::Parts},
};

int UserSlotOfKind(int kind)
{
    switch (kind) {
    case PaletteKind::Colours: return ColourSlot;
    case PaletteKind::Textures: return TextureSlot;
    default: return PartsSlot;
    }
}

bool IsLocalPath(const QString &source) { return QDir::isAbsolutePath(source) && !source.contains(QLatin1String("://")); }

} // namespace

int DownloadKindOfName(const QString &name, QString *savedName)
{
    const QString lower = name.toLower();
    for (const KindEnding &row : kEndings) {
        const int at = lower.indexOf(QLatin1String(row.ending));
        // The ending must follow some name: ".v3i" alone names no file.
        if (at <= 0)
            continue;
        if (savedName)
            *savedName = name.left(at + int(qstrlen(row.ending)));
        return row.kind;
    }
    return 0;
}

DownLoadForm::DownLoadForm(MessagePresenter &messages, QWidget *parent)
    : m_messages(messages), m_parent(parent), m_dataFolder(UserPaletteDataFolder()), m_limit(DownloadTransfer::defaultLimit())
{
}

QString DownLoadForm::stoppedText(int filed)
{
    return filed == 0 ? QStringLiteral("圧縮ファイルの展開を中止しました。\nパレットには何も取り込まれていません。")
                      : QStringLiteral("圧縮ファイルの展開を中止しました。\n中止までに %1 個のファイルをパレットに取り込みました。")
                            .arg(filed);
}

QString DownLoadForm::filingText() { return QStringLiteral("ファイルをパレットに取り込んでいます..."); }

QString DownLoadForm::replaceQuestion(const QString &name)
{
    return QStringLiteral("「%1」と同じ名前のファイルがあります。置き換えますか。\n"
                          "「いいえ」を選ぶと、番号を付けた名前でコピーします。")
        .arg(name);
}

MessagePresenter::Answer DownLoadForm::ask(const QString &title, const QString &text, MessagePresenter::Icon icon,
                                           MessagePresenter::Buttons buttons)
{
    return m_messages.show(title, text, icon, buttons);
}

QString DownLoadForm::archiveWorkTitle() { return QStringLiteral("圧縮ファイルの展開"); }

QString DownLoadForm::renamedMembersText(const QList<QPair<QString, QString>> &renamed)
{
    QStringList lines;
    for (const auto &[name, filedAs] : renamed)
        lines << QStringLiteral("「%1」→「%2」").arg(name, filedAs);
    return QStringLiteral("圧縮ファイルに同じ名前のファイルが複数あったため、次の名前で取り込みました。\n") + lines.join(QLatin1Char('\n'));
}

void DownLoadForm::fail(const QString &text)
{
    ask(title(), text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
}

QString DownloadItemName(const QString &source)
{
    qsizetype cut = source.lastIndexOf(QLatin1Char('/'));
    if (IsLocalPath(source))
        cut = std::max(cut, source.lastIndexOf(QLatin1Char('\\')));
    return QUrl::fromPercentEncoding(source.mid(cut + 1).toUtf8());
}

bool IsSafeItemName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Separators climb out; control characters (a line feed, a tab, NUL)
    // make a name no one can read or type.
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    });
}

/// What one call of Execute works on.
struct DownLoadForm::Item {
    QString source;      ///< as dropped
    int paletteKind = 0; ///< the palette on show
    QString caption;     ///< the tab or kind shown in the window
    QString destination; ///< the folder given for the palette's own kind
    QString name;        ///< DownloadItemName of the source
    bool messages = false;
};

QString DownLoadForm::folderFor(int kind, const Item &item)
{
    QString folder;
    if (!item.destination.isEmpty() && kind == item.paletteKind) {
        folder = WithTrailingSlash(item.destination);
    } else {
        folder = UserPaletteFolder(UserSlotOfKind(kind), m_dataFolder);
        QDir().mkpath(folder);
    }
    if (!QFileInfo(folder).isDir()) {
        fail(QStringLiteral("コピー先のフォルダが見つかりません。\n%1").arg(folder));
        return {};
    }
    if (m_transfer.isReadOnly(folder)) {
        fail(readOnlyMessage());
        return {};
    }
    return folder;
}

DownloadOutcome DownLoadForm::Execute(const QString &source, int paletteKind, const QString &kindCaption,
                                      const QString &destination, bool messages)
{
    const QString src = source.trimmed();
    if (src.isEmpty())
        return {};
    const bool local = IsLocalPath(src);
    const QUrl url(src);
    if (!local) {
        const QString scheme = url.scheme().toLower();
        if (!url.isValid()
            || (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("file"))) {
            fail(QStringLiteral("このアドレスからは取り込めません。\n%1").arg(src));
            return {};
        }
    }
    const Item item{src, paletteKind, kindCaption, destination, DownloadItemName(src), messages};
    QString savedName;
    const int kind = DownloadKindOfName(item.name, &savedName);
    const bool archive = kind == 0 && IsArchiveName(item.name);
    // The name becomes a path: one that climbs out or names a folder is refused.
    if (!IsSafeItemName(kind != 0 ? savedName : item.name)) {
        fail(QStringLiteral("%1\nファイル名に使えない文字が含まれています。\n%2").arg(failedText(), item.name));
        return {};
    }
    if (kind == 0 && !archive) {
        fail(QStringLiteral("パレットに取り込めないファイルです。\n%1").arg(item.name.isEmpty() ? src : item.name));
        return {};
    }
    // A local file keeps its own name.
    if (local && kind != 0)
        savedName = item.name;
    if (local && !QFileInfo(src).isFile()) {
        fail(QStringLiteral("ファイルが見つかりません。\n%1").arg(src));
        return {};
    }
    if (local && QFileInfo(src).size() > m_limit) {
        fail(QStringLiteral("%1\n%2").arg(failedText(), DownloadTransfer::tooLargeText(m_limit)));
        return {};
    }
    // A given folder that cannot take files is refused before anything is fetched.
    if (!destination.isEmpty() && QFileInfo(destination).isDir() && m_transfer.isReadOnly(destination)) {
        fail(readOnlyMessage());
        return {};
    }
    if (archive && local)
        return fileArchive(item, src);

    QString folder;
    if (!archive) {
        folder = folderFor(kind, item);
        if (folder.isEmpty())
            return {};
        // A file that already is the one in the palette is not copied onto itself.
        if (local && PaletteFileTransfer::sameFile(src, folder + savedName))
            return {true, folder + savedName, 1};
        if (local)
            return place(src, folder, savedName);
    }

    // Fetched beside where it goes, never whole in memory: a single file
    // into its folder, an archive into the folder of the palette on show.
    QString into = folder;
    if (archive) {
        into = !destination.isEmpty() && QFileInfo(destination).isDir()
            ? destination
            : UserPaletteFolder(UserSlotOfKind(paletteKind), m_dataFolder);
        QDir().mkpath(into);
        if (!QFileInfo(into).isWritable())
            into = QDir::tempPath();
    }
    DownloadTransfer transfer;
    transfer.setTimeout(m_timeout);
    transfer.setLimit(m_limit);
    QString reason;
    if (!fetch(transfer, item, url, into, &reason)) {
        if (!reason.isEmpty())
            fail(QStringLiteral("%1\n%2").arg(failedText(), reason));
        return {};
    }
    return archive ? fileArchive(item, transfer.readablePath()) : keepFetched(transfer, folder, savedName);
}

DownloadOutcome DownLoadForm::keepFetched(DownloadTransfer &transfer, const QString &folder, const QString &name)
{
    bool replace = false;
    if (QFileInfo::exists(folder + name)) {
        const MessagePresenter::Answer answer =
            ask(title(), replaceQuestion(name), MessagePresenter::Icon::Question, MessagePresenter::Buttons::YesNoCancel);
        if (answer == MessagePresenter::Answer::Cancel)
            return {}; // the fetched file goes with the transfer
        replace = answer == MessagePresenter::Answer::Yes;
    }
    // Named under a free name first; a replacement then takes the name in one step.
    const QString free = PaletteFileTransfer::FreeName(folder, name);
    if (free.isEmpty()) {
        fail(QStringLiteral("同じ名前のファイルが多すぎるため、コピーできません。\n%1").arg(name));
        return {};
    }
    QString reason;
    if (!transfer.keepAs(folder + free, &reason)) {
        fail(QStringLiteral("%1\n%2").arg(failedText(), reason));
        return {};
    }
    if (replace && free != name) {
        const RenameOutcome renamed = m_transfer.rename(folder, free, name, true);
        if (renamed.result != RenameOutcome::Result::Done) {
            QFile::remove(folder + free);
            fail(QStringLiteral("%1\n%2").arg(failedText(), renamed.reason));
            return {};
        }
        return {true, folder + name, 1};
    }
    return {true, folder + free, 1};
}

DownloadOutcome DownLoadForm::fileArchive(const Item &item, const QString &archive)
{
    // Unpacked where no one else looks, then filed file by file.
    QTemporaryDir unpackFolder;
    if (!unpackFolder.isValid()) {
        fail(QStringLiteral("%1\n一時フォルダを作れません。").arg(failedText()));
        return {};
    }
    // Unpacking a large archive takes a while: it runs beside the
    // interface, which shows how far it is and can stop it. Long work asks
    // nothing: a box opened under its window could not be answered.
    WorkProgress progress;
    UnpackedArchive unpacked;
    RunLongWork(m_parent, archiveWorkTitle(), progress,
                [&] { unpacked = UnpackLhaArchive(archive, unpackFolder.path(), &progress); });
    if (unpacked.stopped) {
        ask(title(), stoppedText(0), MessagePresenter::Icon::Information, MessagePresenter::Buttons::Ok);
        return {};
    }
    if (!unpacked.unpacked) {
        fail(QStringLiteral("%1\n%2").arg(failedText(), unpacked.reason));
        return {};
    }

    // Where each file goes, and what the user wants for a name already
    // taken there, is settled here, before anything is filed.
    struct Filing {
        QString file;
        QString folder;
        QString name;
        bool replace = false;
    };
    std::vector<Filing> filings;
    QHash<int, QString> folders;
    for (const QString &file : std::as_const(unpacked.files)) {
        QString savedName;
        const int kind = DownloadKindOfName(QFileInfo(file).fileName(), &savedName);
        if (kind == 0)
            continue; // not a palette file: left out
        if (!folders.contains(kind)) {
            const QString folder = folderFor(kind, item);
            if (folder.isEmpty())
                return {};
            folders.insert(kind, folder);
        }
        Filing filing{file, folders.value(kind), savedName};
        if (QFileInfo::exists(filing.folder + savedName)) {
            const MessagePresenter::Answer answer = ask(title(), replaceQuestion(savedName),
                                                        MessagePresenter::Icon::Question,
                                                        MessagePresenter::Buttons::YesNoCancel);
            if (answer == MessagePresenter::Answer::Cancel)
                return {}; // the user's own choice: nothing is filed, nothing more said
            filing.replace = answer == MessagePresenter::Answer::Yes;
        }
        filings.push_back(filing);
    }
    if (filings.empty()) {
        // Unpacked, but nothing to file: that is no success either.
        fail(QStringLiteral("%1\n%2").arg(failedText(), unpacked.files.isEmpty()
                                                           ? QStringLiteral("圧縮ファイルにファイルがありません。")
                                                           : QStringLiteral("圧縮ファイルにパレットのデータがありません。")));
        return {};
    }

    // Filing copies every file whole: beside the interface again. A failure
    // ends it and is told once the work is over.
    DownloadOutcome out;
    QString failure;
    bool stopped = false;
    WorkProgress filingProgress;
    filingProgress.startStage(filingText(), qint64(filings.size()));
    RunLongWork(m_parent, archiveWorkTitle(), filingProgress, [&] {
        for (const Filing &filing : filings) {
            if (filingProgress.stopRequested()) {
                stopped = true;
                return;
            }
            const DownloadOutcome placed = copyInto(filing.file, filing.folder, filing.name, filing.replace, &failure);
            if (!placed.success)
                return;
            out.savedPath = placed.savedPath;
            ++out.fileCount;
            filingProgress.advance();
        }
    });
    if (stopped) {
        // What was filed before the stop stays: each of those files is whole.
        ask(title(), stoppedText(out.fileCount), MessagePresenter::Icon::Information, MessagePresenter::Buttons::Ok);
        return {};
    }
    if (!failure.isEmpty()) {
        fail(failure);
        return {};
    }
    out.success = true;
    // Members that shared a name were filed under names of their own: said always.
    if (!unpacked.renamed.isEmpty())
        ask(title(), renamedMembersText(unpacked.renamed), MessagePresenter::Icon::Information,
            MessagePresenter::Buttons::Ok);
    if (item.messages && out.fileCount > 1)
        ask(QStringLiteral("ダウンロード"), multiDataNote(), MessagePresenter::Icon::Information,
            MessagePresenter::Buttons::Ok);
    return out;
}

DownloadOutcome DownLoadForm::place(const QString &file, const QString &folder, const QString &name, bool *cancelled)
{
    bool replace = false;
    if (QFileInfo::exists(folder + name)) {
        const MessagePresenter::Answer answer =
            ask(title(), replaceQuestion(name), MessagePresenter::Icon::Question, MessagePresenter::Buttons::YesNoCancel);
        if (answer == MessagePresenter::Answer::Cancel) {
            if (cancelled)
                *cancelled = true;
            return {};
        }
        replace = answer == MessagePresenter::Answer::Yes;
    }
    QString failure;
    const DownloadOutcome out = copyInto(file, folder, name, replace, &failure);
    if (!out.success)
        fail(failure);
    return out;
}

DownloadOutcome DownLoadForm::copyInto(const QString &file, const QString &folder, const QString &name, bool replace,
                                       QString *failure) const
{
    // The copy carries the name it is saved under from the start.
    QString from = file;
    if (QFileInfo(file).fileName() != name && !PaletteFileTransfer::sameFile(file, folder + name)) {
        const QString named = QFileInfo(file).absolutePath() + QLatin1Char('/') + name;
        if (!QFileInfo::exists(named) && QFile::rename(file, named))
            from = named;
    }
    // The copy lands under a free name; a replacement then takes the name in one step.
    const TransferOutcome copied = m_transfer.copy(from, folder);
    if (copied.result == TransferOutcome::Result::SamePlace)
        return {true, folder + QFileInfo(from).fileName(), 1};
    if (copied.result == TransferOutcome::Result::ClashLimit) {
        *failure = QStringLiteral("同じ名前のファイルが多すぎるため、コピーできません。\n%1").arg(name);
        return {};
    }
    if (copied.result != TransferOutcome::Result::Done) {
        *failure = QStringLiteral("%1\n%2").arg(failedText(), copied.reason);
        return {};
    }
    QString saved = copied.destination;
    const QString copiedName = QFileInfo(saved).fileName();
    if (replace && copiedName != name) {
        const RenameOutcome renamed = m_transfer.rename(folder, copiedName, name, true);
        if (renamed.result != RenameOutcome::Result::Done) {
            QFile::remove(saved);
            *failure = QStringLiteral("%1\n%2").arg(failedText(), renamed.reason);
            return {};
        }
        saved = folder + name;
    }
    return {true, saved, 1};
}

bool DownLoadForm::ReadAutoDownload()
{
    RegistryKey environment(QLatin1String(env::Key));
    return ReadSetting(environment, env::AutoDownload) == 1;
}

void DownLoadForm::WriteAutoDownload(bool automatic)
{
    RegistryKey environment(QLatin1String(env::Key));
    environment.writeInt(QLatin1String(env::AutoDownload.name), automatic ? 1 : 0);
}

bool DownLoadForm::fetch(DownloadTransfer &transfer, const Item &item, const QUrl &url, const QString &folder,
                         QString *reason)
{
    const bool automatic = ReadAutoDownload();
    DownloadWindow window(transfer, item.paletteKind, item.caption, QUrl::fromPercentEncoding(item.source.toUtf8()),
                          item.destination, automatic, m_parent);
    window.setItemName(item.name);
    window.setWindowModality(m_parent ? Qt::WindowModal : Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&transfer, &DownloadTransfer::stateChanged, &loop, [&] {
        if (transfer.finished())
            loop.quit();
    });
    // Asking: OK starts, ｷｬﾝｾﾙ or the close box ends the call with nothing fetched.
    QObject::connect(&window, &DownloadWindow::startRequested, &loop, [&] { transfer.start(url, folder); });
    QObject::connect(&window, &QDialog::rejected, &loop, &QEventLoop::quit);
    QObject::connect(&window, &DownloadWindow::autoDownloadChanged, &loop, &DownLoadForm::WriteAutoDownload);
    window.show();
    if (automatic)
        transfer.start(url, folder);
    if (!transfer.finished() && window.isVisible())
        loop.exec();
    window.hide();
    switch (transfer.state()) {
    case DownloadTransfer::State::Completed: return true;
    case DownloadTransfer::State::Failed: *reason = transfer.failure(); return false;
    default: reason->clear(); return false; // cancelled, or never started: the user's own choice, no message
    }
}

} // namespace sora
