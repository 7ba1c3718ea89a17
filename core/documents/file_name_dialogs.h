#pragma once
// The wrappers every place of the program goes through to ask for a file
// name: each fixes its dialog's title, filter, initial folder and default
// name, remembers the folder of the chosen file for the rest of the run (in
// the WorkingState's folder fields) and hands back the chosen path. A
// cancelled dialog changes neither the caller's path nor the remembered folder.

#include "core/documents/file_dialogs.h"

#include <QString>

#include <optional>

class QImage;
class QWidget;

namespace sora {

class FileBrowser;
class QvRegistClass;
struct WorkingState;

class FileNameDialogs {
public:
    /// None is owned; all must outlive this object.
    FileNameDialogs(FileDialogs &dialogs, WorkingState &state, QvRegistClass &regist);

    /// The save dialog of documents and part files for save mode `mode`:
    /// mode 3 "お気に入りに登録" in the favourites folder with "NewFile.v3i";
    /// mode 2 "現在の階層を保存", others "名前をつけて保存", both starting
    /// from Etc_DefaultNewFileName(path, "v3i"). `preview` is shown beside
    /// the list. True when a name was chosen: `path` and `comment` take the
    /// choice and g_LastModelFolder its folder.
    bool Etc_SelectSaveModelFile(int mode, const QImage &preview, QString &path, QString &comment);

    /// The DXF open dialog "3次元DXFを読み込む" in g_DxfFolder; the three
    /// switches start at 1 and the unit at the stored "DxfUnit". True when a
    /// file was chosen: `path` and `options` take the choice, the unit is
    /// stored as "DxfUnit" and g_DxfFolder becomes the file's folder.
    bool Etc_SelectDxfOpenFile(QString &path, DxfImportOptions &options);

    /// The plain dialogs; each true when a file was chosen (then `path` holds it).
    bool Etc_SelectScriptFile(QString &path);      ///< "スクリプトを開く", *.qrs, g_ScriptFolder
    bool Etc_SelectSheetMasterFile(QString &path); ///< "帳票マスター選択", *.xlsx, g_SheetMasterFolder
    /// "ファイルを保存" in g_OtherFileFolder, starting with the name `path` holds; default suffix "txt".
    bool Etc_SelectTextSaveFile(QString &path);
    bool Etc_SelectAnyFile(QString &path);     ///< "ファイル選択", *.*, g_OtherFileFolder
    /// "効果音ファイル選択", *.wav, modal to `owner` (null: the main window), in
    /// g_SoundFileFolder, the first time in the shipped sound folder. The
    /// chosen path; nothing when cancelled.
    std::optional<QString> Etc_SelectSoundFile(QWidget *owner);
    bool Etc_SelectProgramFile(QString &path); ///< "ファイル選択", any program file, g_ProgramFileFolder

    /// The thumbnail file browser, when the program has one; the open,
    /// read-parts and texture choosers below go through it. Not owned.
    void setFileBrowser(FileBrowser *browser) { m_browser = browser; }
    FileBrowser *fileBrowser() const { return m_browser; }

    /// The Open command's document chooser ("開く", *.v3i and *.qrm), which
    /// starts in g_LastModelFolder. True when a file was chosen (`path`
    /// holds it); the browser remembers its folder, a plain dialog makes
    /// g_LastModelFolder the file's folder.
    bool selectModelDocument(QString &path);

    /// Another image for a texture (the missing-texture question): a
    /// bitmap in colour whose sides are powers of two, starting in the
    /// folder of `imageFile` when no image folder is remembered. Nothing
    /// when cancelled.
    std::optional<QString> selectTextureImage(const QString &imageFile);

    FileDialogs &dialogs() const { return m_dialogs; }

private:
    /// The remembered folder, set to the documents folder on first use.
    QString &rememberedFolder(QString &folder) const;
    bool openPlain(QString &folder, const QString &title, const QString &filter, const QString &pattern,
                   QString &path, QWidget *owner = nullptr);

    FileDialogs &m_dialogs;
    WorkingState &m_state;
    QvRegistClass &m_regist;
    FileBrowser *m_browser = nullptr;
};

} // namespace sora
