#pragma once
// DownLoadForm: brings one file into a palette folder. The file is a local
// path, or an address (http, https, file) fetched with a progress window
// that the user can cancel and that gives up after a time-out, so the
// program never freezes on a slow or silent server.
//
// Where the file goes follows from its own kind, read from the end of its
// name: ".qrc" colours, ".bmp" and ".mtb" textures, ".v3i", ".qrm" and ".dxf"
// parts (the name is cut after the ending found, so "chair.v3i?id=3" is
// saved as "chair.v3i"). A given folder is kept only for a file of the kind
// of the palette on show; any other file goes to the user folder of its own
// kind ("99MY..."). A file of no palette kind, an archive or a program among
// them, is refused: nothing is ever unpacked or run.
//
// Nothing is lost: a read-only destination is refused with
// "読み取り専用フォルダにはコピーできません"; a name already taken in the
// destination is replaced only when the user says so, otherwise the copy
// gets a numbered name (PaletteFileTransfer::FreeName); a failed copy or
// download leaves nothing behind.

#include "library/palette_file_transfer.h"

#include <QString>

class QUrl;
class QWidget;

namespace sora {

class MessagePresenter;

/// The palette kind (PaletteKind: 1 colours, 2 textures, 3 parts) of a file
/// by its lower-cased name; 0 for none. `savedName`, when given, receives
/// the name cut after the ending found.
int DownloadKindOfName(const QString &name, QString *savedName = nullptr);

/// What Execute ended with.
struct DownloadOutcome {
    bool success = false;
    QString savedPath; ///< the full path of the file saved
    int fileCount = 0; ///< the data files that arrived (1 on success)
};

class DownLoadForm {
public:
    /// Messages go through `messages`; the progress window is a child of
    /// `parent`. Neither is owned.
    explicit DownLoadForm(MessagePresenter &messages, QWidget *parent = nullptr);

    /// Execute: copies or fetches `source` into the palette folders.
    /// `paletteKind` is the palette on show (PaletteKind), `kindCaption`
    /// the text shown in the progress window, `destination` the folder a
    /// file of the palette's own kind goes to (empty: its user folder).
    /// `messages` is accepted for the callers' sake; errors and questions
    /// are always shown, since they decide whether a file is lost.
    DownloadOutcome Execute(const QString &source, int paletteKind, const QString &kindCaption,
                            const QString &destination, bool messages);

    /// The per-user data folder below which the user folders lie (default:
    /// UserPaletteDataFolder()).
    void setDataFolder(const QString &folder) { m_dataFolder = folder; }
    /// How long a fetch may go without finishing, in milliseconds.
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }
    /// The copy and its seams (read-only test, byte copy).
    PaletteFileTransfer &transfer() { return m_transfer; }

    static QString readOnlyMessage() { return QStringLiteral("読み取り専用フォルダにはコピーできません"); }
    static QString title() { return QStringLiteral("確認"); }
    /// The question when the destination holds a file of the same name.
    static QString replaceQuestion(const QString &name);

private:
    bool fetch(const QUrl &url, const QString &kindCaption, const QString &target, QString *reason);
    DownloadOutcome place(const QString &file, const QString &folder, const QString &name);
    void fail(const QString &text);

    MessagePresenter &m_messages;
    QWidget *m_parent = nullptr;
    QString m_dataFolder;
    int m_timeout = 60000;
    PaletteFileTransfer m_transfer;
};

} // namespace sora
