#pragma once
// PartsReNameForm, "パーツの名称変更": the modal dialog that gives one file of
// the parts or texture palette a new name. It shows the file's picture and
// its name, refuses read-only files, keeps the file's extension, and asks
// before it replaces another file of the new name. A new name that only
// changes the letter case of the old one (or otherwise names the file
// itself) never deletes the file. A rename the file system refuses is
// reported and the dialog stays open for another name.
//
// The caller calls InitDialog, shows the dialog with exec() and refreshes the
// palette afterwards, whatever happened.

#include "library/palette_file_transfer.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sora {

class MessagePresenter;

class PartsReNameForm : public QDialog {
    Q_OBJECT
public:
    /// `messages` (the overwrite question and the refusals) outlives the dialog.
    explicit PartsReNameForm(MessagePresenter &messages, QWidget *parent = nullptr);

    /// Prepares the dialog for the file `FilePath` + `PartsFileName`;
    /// `renameType` is the palette kind: 2 textures, 3 parts (another value
    /// keeps the caption). A missing file shows only its name.
    void InitDialog(int renameType, const QString &FilePath, const QString &PartsFileName);

    /// The name OK gives the file for the typed `newName`: when its last four
    /// characters differ (ignoring case) from those of `oldName`, the old
    /// name's last four characters are appended ("stool" -> "stool.qrm",
    /// "stool.QRM" kept, "stool.txt" -> "stool.txt.qrm").
    static QString NameWithExtension(const QString &newName, const QString &oldName);

    /// The file operations; tests replace its seams.
    PaletteFileTransfer &transfer() { return m_transfer; }

    QLineEdit *FileName[2] = {};
    QLabel *NameLabel[2] = {};
    QLabel *ReadOnlyLabel = nullptr;
    QLabel *fileImage = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

private:
    void OKButton_Click();
    void showPicture(const QString &path);

    MessagePresenter &m_messages;
    PaletteFileTransfer m_transfer;
    QWidget *m_pictureBox = nullptr;
    QString m_filePath;      // the folder, ending in "/"
    QString m_partsFileName; // the old name
};

} // namespace sora
