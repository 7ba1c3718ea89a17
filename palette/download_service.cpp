#include "palette/download_service.h"

#include "palette/palette_library_sources.h"

#include "core/basics/message_presenter.h"
#include "core/basics/path_helpers.h"
#include "panes/drop_payload.h" // PaletteKind

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <memory>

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
    : m_messages(messages), m_parent(parent), m_dataFolder(UserPaletteDataFolder())
{
}

QString DownLoadForm::replaceQuestion(const QString &name)
{
    return QStringLiteral("「%1」と同じ名前のファイルがあります。置き換えますか。\n"
                          "「いいえ」を選ぶと、番号を付けた名前でコピーします。")
        .arg(name);
}

void DownLoadForm::fail(const QString &text)
{
    m_messages.show(title(), text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
}

DownloadOutcome DownLoadForm::Execute(const QString &source, int paletteKind, const QString &kindCaption,
                                      const QString &destination, bool /*messages*/)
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
    const QString ownName = local ? QFileInfo(src).fileName() : url.fileName();
    QString savedName;
    const int kind = DownloadKindOfName(ownName, &savedName);
    if (kind == 0) {
        fail(QStringLiteral("パレットに取り込めないファイルです。\n%1").arg(ownName.isEmpty() ? src : ownName));
        return {};
    }
    // A local file keeps its own name.
    if (local)
        savedName = ownName;
    if (local && !QFileInfo(src).isFile()) {
        fail(QStringLiteral("ファイルが見つかりません。\n%1").arg(src));
        return {};
    }

    QString folder;
    if (!destination.isEmpty() && kind == paletteKind) {
        folder = WithTrailingSlash(destination);
    } else {
        folder = UserPaletteFolder(UserSlotOfKind(kind), m_dataFolder);
        QDir().mkpath(folder);
    }
    if (!QFileInfo(folder).isDir()) {
        fail(QStringLiteral("コピー先のフォルダが見つかりません。\n%1").arg(folder));
        return {};
    }
    const QString target = folder + savedName;
    // A file that already is the one in the palette is not copied onto itself.
    if (local && PaletteFileTransfer::sameFile(src, target))
        return {true, target, 1};
    if (m_transfer.isReadOnly(folder)) {
        fail(readOnlyMessage());
        return {};
    }
    if (local)
        return place(src, folder, savedName);

    QTemporaryDir staging;
    if (!staging.isValid()) {
        fail(QStringLiteral("ダウンロードできませんでした。\n一時フォルダを作れません。"));
        return {};
    }
    const QString fetched = staging.path() + QLatin1Char('/') + savedName;
    QString reason;
    if (!fetch(url, kindCaption, fetched, &reason)) {
        if (!reason.isEmpty())
            fail(QStringLiteral("ダウンロードできませんでした。\n%1").arg(reason));
        return {};
    }
    return place(fetched, folder, savedName);
}

DownloadOutcome DownLoadForm::place(const QString &file, const QString &folder, const QString &name)
{
    bool replace = false;
    if (QFileInfo::exists(folder + name)) {
        const MessagePresenter::Answer answer = m_messages.show(title(), replaceQuestion(name),
                                                                MessagePresenter::Icon::Question,
                                                                MessagePresenter::Buttons::YesNoCancel);
        if (answer == MessagePresenter::Answer::Cancel)
            return {};
        replace = answer == MessagePresenter::Answer::Yes;
    }
    // The copy lands under a free name; a replacement then takes the name in one step.
    const TransferOutcome copied = m_transfer.copy(file, folder);
    if (copied.result == TransferOutcome::Result::SamePlace)
        return {true, folder + QFileInfo(file).fileName(), 1};
    if (copied.result == TransferOutcome::Result::ClashLimit) {
        fail(QStringLiteral("同じ名前のファイルが多すぎるため、コピーできません。\n%1").arg(name));
        return {};
    }
    if (copied.result != TransferOutcome::Result::Done) {
        fail(QStringLiteral("コピーできませんでした。\n%1").arg(copied.reason));
        return {};
    }
    QString saved = copied.destination;
    const QString copiedName = QFileInfo(saved).fileName();
    if (replace && copiedName != name) {
        const RenameOutcome renamed = m_transfer.rename(folder, copiedName, name, true);
        if (renamed.result != RenameOutcome::Result::Done) {
            QFile::remove(saved);
            fail(QStringLiteral("コピーできませんでした。\n%1").arg(renamed.reason));
            return {};
        }
        saved = folder + name;
    }
    return {true, saved, 1};
}

bool DownLoadForm::fetch(const QUrl &url, const QString &kindCaption, const QString &target, QString *reason)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        *reason = out.errorString();
        return false;
    }
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(network.get(request));

    QProgressDialog progress(QStringLiteral("%1\n%2").arg(kindCaption, url.toDisplayString()),
                             QStringLiteral("キャンセル"), 0, 0, m_parent);
    progress.setWindowTitle(QStringLiteral("ダウンロード"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);

    bool cancelled = false, timedOut = false, writeFailed = false;
    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (out.write(reply->readAll()) < 0) {
            writeFailed = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        // Every sign of life gives the fetch its time again.
        silence.start(m_timeout);
        if (total > 0) {
            progress.setMaximum(int(total / 1024) + 1);
            progress.setValue(int(received / 1024));
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        reply->abort();
    });
    QObject::connect(&silence, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    silence.start(m_timeout);
    if (!reply->isFinished())
        loop.exec();
    silence.stop();
    // Closing the window counts as Cancel: it is no longer listened to.
    QObject::disconnect(&progress, nullptr, &loop, nullptr);
    progress.hide();
    if (!cancelled && !timedOut && !writeFailed && reply->error() == QNetworkReply::NoError
        && out.write(reply->readAll()) < 0)
        writeFailed = true;
    const bool flushed = out.flush();
    out.close();

    bool ok = false;
    if (cancelled)
        reason->clear(); // the user's own choice: no message
    else if (timedOut)
        *reason = QStringLiteral("応答がないため中止しました。");
    else if (writeFailed || !flushed)
        *reason = out.errorString();
    else if (reply->error() != QNetworkReply::NoError)
        *reason = reply->errorString();
    else
        ok = true;
    if (!ok)
        QFile::remove(target);
    return ok;
}

} // namespace sora
