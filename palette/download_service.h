#pragma once
// DownLoadForm: brings one library item into the palette folders. The item
// is a local path, or an address (http, https, file) fetched with a window
// that shows the progress and can be cancelled (DownloadTransfer,
// DownloadWindow); a size the server does not announce is accepted, a
// silent server is given up after a time-out, so the program never freezes.
//
// The name is the text after the last "/" of the address, URL-decoded; a
// name that then holds a separator, a control character or is ".." is
// refused. Where a
// file goes follows from its own kind, read from its name: ".qrc" colours,
// ".bmp" and ".mtb" textures, ".v3i", ".qrm" and ".dxf" parts (the name is
// cut after the ending found, so "chair.v3i?id=3" is saved as "chair.v3i").
// A given folder is kept only for a file of the kind of the palette on
// show; any other file goes to the user folder of its own kind ("99MY...").
// An address is shown first in a window that asks "ダウンロードしますか？"
// (DownloadWindow), unless the setting AutoDownload says to start at once;
// a local path is copied without asking.
//
// An LHA archive (".lzh", or a self-extracting ".exe", which is read and
// never run) is unpacked into a private folder and each file of a kind in
// it filed the same way; files of no kind are left out. Anything else of no
// kind is refused. Unpacking and filing run beside the interface, in a
// window that shows the progress and can stop them (RunLongWork); the
// questions and failures are shown between and after them, where the user
// can answer. Members that share a name are filed under names of their own,
// and the user is told which.
//
// Nothing is lost: a read-only destination is refused with
// "読み取り専用フォルダにはコピーできません"; a name already taken in the
// destination is replaced only when the user says so, in one step after a
// complete copy, otherwise the copy gets a numbered name
// (PaletteFileTransfer::FreeName); a failed copy, download or unpacking
// leaves nothing behind and says "ダウンロードに失敗しました".

#include "core/basics/message_presenter.h"
#include "library/palette_file_transfer.h"

#include <QList>
#include <QPair>
#include <QString>

class QUrl;
class QWidget;

namespace sora {

class DownloadTransfer;
class MessagePresenter;

/// The palette kind (PaletteKind: 1 colours, 2 textures, 3 parts) of a file
/// by its lower-cased name; 0 for none. `savedName`, when given, receives
/// the name cut after the ending found.
int DownloadKindOfName(const QString &name, QString *savedName = nullptr);

/// What Execute ended with.
struct DownloadOutcome {
    bool success = false;
    QString savedPath; ///< the full path of the file saved (of an archive: the last one)
    int fileCount = 0; ///< the files filed (1 for a single file)
};

/// The name of the item an address or path names: the text after its last
/// "/" (and, for a path, "\"), URL-decoded ("wood%20floor.bmp" is "wood
/// floor.bmp").
QString DownloadItemName(const QString &source);

/// True when `name` may become a file name in a palette folder: not empty,
/// not "." or "..", no "/", "\" nor control character (NUL, line feed ...).
bool IsSafeItemName(const QString &name);

class DownLoadForm {
public:
    /// Messages go through `messages`; the progress window is a child of
    /// `parent`. Neither is owned.
    explicit DownLoadForm(MessagePresenter &messages, QWidget *parent = nullptr);

    /// Execute: copies or fetches `source` into the palette folders.
    /// `paletteKind` is the palette on show (PaletteKind), `kindCaption`
    /// the text shown in the progress window, `destination` the folder a
    /// file of the palette's own kind goes to (empty: its user folder).
    /// With `messages`, an archive that gave several files says so; errors
    /// and questions are always shown, since they decide whether a file is
    /// lost.
    DownloadOutcome Execute(const QString &source, int paletteKind, const QString &kindCaption,
                            const QString &destination, bool messages);

    /// The per-user data folder below which the user folders lie (default:
    /// UserPaletteDataFolder()).
    void setDataFolder(const QString &folder) { m_dataFolder = folder; }
    /// How long a fetch may go without finishing, in milliseconds.
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }
    /// The most bytes an item may have (default: DownloadTransfer::defaultLimit()).
    void setSizeLimit(qint64 bytes) { m_limit = bytes; }
    /// The copy and its seams (read-only test, byte copy).
    PaletteFileTransfer &transfer() { return m_transfer; }

    static QString readOnlyMessage() { return QStringLiteral("読み取り専用フォルダにはコピーできません"); }
    /// The first line of every failure of a fetch, a copy or an unpacking.
    static QString failedText() { return QStringLiteral("ダウンロードに失敗しました"); }
    /// The note after an archive that gave more than one file.
    static QString multiDataNote()
    {
        return QStringLiteral("圧縮ファイルに複数のデータが含まれています。\nデータはユーザータブにコピーされます。");
    }
    static QString title() { return QStringLiteral("確認"); }

    /// The setting AutoDownload of "Environment" (written as 0 when missing):
    /// true when a fetch starts without asking.
    static bool ReadAutoDownload();
    static void WriteAutoDownload(bool automatic);
    /// The question when the destination holds a file of the same name.
    static QString replaceQuestion(const QString &name);
    /// The note after the user stopped an archive's unpacking, `filed`
    /// files having been filed by then (they stay).
    static QString stoppedText(int filed);
    /// The progress window's text while unpacked files are filed.
    static QString filingText();
    /// The title of the window that follows an archive's unpacking and filing.
    static QString archiveWorkTitle();
    /// The note after members of one archive that shared a name were filed
    /// under names of their own (each pair: the member's name, the name filed).
    static QString renamedMembersText(const QList<QPair<QString, QString>> &renamed);

private:
    struct Item;
    /// Fetches into a file without a name in `folder` (`transfer` keeps it).
    bool fetch(DownloadTransfer &transfer, const Item &item, const QUrl &url, const QString &folder, QString *reason);
    /// Names a fetched file `name` in `folder`, asking first when the name is taken.
    DownloadOutcome keepFetched(DownloadTransfer &transfer, const QString &folder, const QString &name);
    /// Copies `file` into `folder` as `name`; `cancelled` (when given) tells
    /// a Cancel answer from a failure.
    DownloadOutcome place(const QString &file, const QString &folder, const QString &name, bool *cancelled = nullptr);
    /// Copies `file` into `folder` as `name` (over a file of that name when
    /// `replace`), asking and showing nothing: it may run as long work.
    /// On failure `failure` says why, for the user.
    DownloadOutcome copyInto(const QString &file, const QString &folder, const QString &name, bool replace,
                             QString *failure) const;
    DownloadOutcome fileArchive(const Item &item, const QString &archive);
    /// The folder a file of `kind` goes to, ending in "/" (created when it
    /// is a user folder); empty after a refusal, which has been shown.
    QString folderFor(int kind, const Item &item);
    void fail(const QString &text);
    /// A message box; asked on the interface thread only, never from long work.
    MessagePresenter::Answer ask(const QString &title, const QString &text, MessagePresenter::Icon icon,
                                 MessagePresenter::Buttons buttons);

    MessagePresenter &m_messages;
    QWidget *m_parent = nullptr;
    QString m_dataFolder;
    int m_timeout = 60000;
    qint64 m_limit;
    PaletteFileTransfer m_transfer;
};

} // namespace sora
