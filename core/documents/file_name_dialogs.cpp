/*
 * Turns each request for a file name into a filled-in dialog request, and a confirmed choice into
 * a path and a remembered folder. The folders are fields of the shared WorkingState, so a choice
 * made through one command sets where the next dialog using that field starts. Most open commands
 * go through openPlain; document and texture choosers use the thumbnail browser when one has been
 * set and a plain dialog otherwise. An empty path counts as cancelled, like no choice at all.
 */
#include "core/documents/file_name_dialogs.h"

#include "core/documents/dialog_paths.h"
#include "core/documents/document_settings.h"
#include "core/documents/file_browser.h"
#include "core/settings/qv_regist_class.h"
#include "core/settings/registry_key.h"
#include "core/services/asset_locator.h"
#include "core/start/working_state.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace sora {

namespace {

// Filters are description and pattern pairs in the form NameFilters takes apart; the "|" must stay
// between the two halves.
const QString ScriptFilter = QStringLiteral("スクリプトファイル(*.qrs) | *.qrs");
const QString SheetFilter = QStringLiteral("表計算ファイル(*.xlsx) | *.xlsx");
const QString AllFilesFilter = QStringLiteral("すべてのファイル(*.*) | *");
const QString SoundFilter = QStringLiteral("Wavファイル(*.wav) | *.wav");
const QString ProgramFilter = QStringLiteral("実行ファイル | *");
const QString DocumentFilter = QStringLiteral("3Dファイル(*.v3i;*.qrm) | *.v3i;*.qrm");

} // namespace

FileNameDialogs::FileNameDialogs(FileDialogs &dialogs, WorkingState &state, QvRegistClass &regist)
    : m_dialogs(dialogs), m_state(state), m_regist(regist)
{
}

// Works on the caller's field by reference, so the documents folder is stored there on first use
// and not just returned.
QString &FileNameDialogs::rememberedFolder(QString &folder) const
{
    if (folder.isEmpty())
        folder = m_state.g_PersonalFolder;
    return folder;
}

bool FileNameDialogs::Etc_SelectSaveModelFile(int mode, const QImage &preview, QString &path, QString &comment)
{
    SaveModelDialogRequest request;
    request.preview = preview;
    request.comment = comment;
    if (mode == 3) {
        request.title = QStringLiteral("お気に入りに登録");
        request.folder = FavouritesFolder();
        // Created beforehand because PrepareFileDialog ignores a starting folder that does not
        // exist.
        QDir().mkpath(request.folder);
        request.fileName = QStringLiteral("NewFile.v3i");
    } else {
        request.title = mode == 2 ? QStringLiteral("現在の階層を保存") : QStringLiteral("名前をつけて保存");
        // `path` is input as well as output: it supplies the proposed name and folder here and is
        // overwritten only after a confirmed choice.
        const QString defaultName = Etc_DefaultNewFileName(path, QStringLiteral("v3i"), m_state);
        request.folder = Etc_InitialFolderOf(defaultName);
        request.fileName = QFileInfo(defaultName).fileName();
    }
    const std::optional<SaveModelDialogChoice> choice = m_dialogs.saveModel(request);
    if (!choice || choice->path.isEmpty())
        return false;
    path = choice->path;
    comment = choice->comment;
    // Applies to every mode, so a part saved into the favourites also moves the folder where the
    // plain Open dialog starts.
    m_state.g_LastModelFolder = Etc_InitialFolderOf(path);
    return true;
}

bool FileNameDialogs::Etc_SelectDxfOpenFile(QString &path, DxfImportOptions &options)
{
    {
        // The key object lives only for this read, so it is not held while the dialog waits for
        // the user.
        RegistryKey environment(QLatin1String(docs::DxfUnit.key));
        m_state.g_DxfUnit = ReadSetting(environment, docs::DxfUnit);
    }
    // The three entity switches start from the struct's defaults of 1 on each call; only the unit
    // carries over from the last import.
    DxfImportOptions initial;
    initial.unit = m_state.g_DxfUnit;
    const std::optional<DxfOpenDialogChoice> choice = m_dialogs.openDxf(
        QStringLiteral("3次元DXFを読み込む"), rememberedFolder(m_state.g_DxfFolder), initial);
    if (!choice || choice->path.isEmpty())
        return false;
    path = choice->path;
    options = choice->options;
    // The unit goes both to the working state and to the stored setting, and only once a file is
    // chosen. Choosing inch stores 3, which the next call reads back as its initial unit.
    m_state.g_DxfUnit = options.unit;
    RegistryKey environment(QLatin1String(docs::DxfUnit.key));
    environment.writeInt(QLatin1String(docs::DxfUnit.name), options.unit);
    m_state.g_DxfFolder = Etc_InitialFolderOf(path);
    return true;
}

// `folder` must be the WorkingState field itself: it gives the starting folder and then receives
// the folder of the chosen file.
bool FileNameDialogs::openPlain(QString &folder, const QString &title, const QString &filter,
                                const QString &pattern, QString &path, QWidget *owner)
{
    // The values follow the member order of FileDialogRequest: title, folder, name, filter,
    // suffix, sidebar folders, owner. `pattern` takes the place of the name, and PrepareFileDialog
    // does not select a name containing "*".
    const std::optional<QString> chosen =
        m_dialogs.openFile({title, rememberedFolder(folder), pattern, filter, {}, {}, owner});
    if (!chosen || chosen->isEmpty())
        return false;
    path = *chosen;
    folder = Etc_InitialFolderOf(path);
    return true;
}

bool FileNameDialogs::Etc_SelectScriptFile(QString &path)
{
    return openPlain(m_state.g_ScriptFolder, QStringLiteral("スクリプトを開く"), ScriptFilter,
                     QStringLiteral("*.qrs"), path);
}

bool FileNameDialogs::Etc_SelectSheetMasterFile(QString &path)
{
    // Filled before openPlain, which would otherwise put the documents folder into an empty field.
    if (m_state.g_SheetMasterFolder.isEmpty())
        m_state.g_SheetMasterFolder = m_regist.InstallDir() + QStringLiteral("sample");
    return openPlain(m_state.g_SheetMasterFolder, QStringLiteral("帳票マスター選択"), SheetFilter,
                     QStringLiteral("*.xlsx"), path);
}

bool FileNameDialogs::Etc_SelectTextSaveFile(QString &path)
{
    // The incoming `path` is the proposed name. With the suffix "txt", a typed "list" comes back
    // as "list.txt".
    const std::optional<QString> chosen = m_dialogs.saveFile(
        {QStringLiteral("ファイルを保存"), rememberedFolder(m_state.g_OtherFileFolder), path, AllFilesFilter,
         QStringLiteral("txt")});
    if (!chosen || chosen->isEmpty())
        return false;
    path = *chosen;
    m_state.g_OtherFileFolder = Etc_InitialFolderOf(path);
    return true;
}

bool FileNameDialogs::Etc_SelectAnyFile(QString &path)
{
    // Shares g_OtherFileFolder with the text save dialog, so each starts where the other last
    // ended.
    return openPlain(m_state.g_OtherFileFolder, QStringLiteral("ファイル選択"), AllFilesFilter,
                     QStringLiteral("*.*"), path);
}

std::optional<QString> FileNameDialogs::Etc_SelectSoundFile(QWidget *owner)
{
    // The shipped sounds are offered only while no sound folder is remembered; after a choice the
    // user's folder takes over.
    if (m_state.g_SoundFileFolder.isEmpty())
        m_state.g_SoundFileFolder = AssetLocator().soundFolder();
    QString path;
    if (!openPlain(m_state.g_SoundFileFolder, QStringLiteral("効果音ファイル選択"), SoundFilter,
                   QStringLiteral("*.wav"), path, owner))
        return std::nullopt;
    return path;
}

bool FileNameDialogs::Etc_SelectProgramFile(QString &path)
{
    return openPlain(m_state.g_ProgramFileFolder, QStringLiteral("ファイル選択"), ProgramFilter,
                     QStringLiteral("*"), path);
}

bool FileNameDialogs::selectModelDocument(QString &path)
{
    if (!m_browser)
        return openPlain(m_state.g_LastModelFolder, QStringLiteral("開く"), DocumentFilter, QString(), path);
    QString folder, name;
    int dataOffset = 0;
    m_browser->setCaption(QStringLiteral("開く"));
    // The first 0 makes the browser wait for a choice, so 1 is the only result that carries a
    // name. The returned folder ends in "/", which lets the two parts be joined directly.
    if (m_browser->QrmFileSelect(folder, name, dataOffset, 0, 0) != 1 || name.isEmpty())
        return false;
    path = folder + name;
    return true;
}

std::optional<QString> FileNameDialogs::selectTextureImage(const QString &imageFile)
{
    // This plain dialog starts in the folder of `imageFile` and leaves the remembered folders
    // alone.
    if (!m_browser) {
        return m_dialogs.openFile({QStringLiteral("画像ファイル選択"), QFileInfo(imageFile).path(), QString(),
                                   QStringLiteral("BMP(*.bmp) | *.bmp"), QString()});
    }
    // Starts in the last image folder; with none yet, in the folder the texture was looked for in.
    QString path = imageFile;
    int width = 0, height = 0, offset = 0, kind = 0;
    m_browser->setCaption(QStringLiteral("開く"));
    // The browser also lists texture banks (kind 3); only a bitmap (kind 2) is accepted, and a
    // chosen bank counts as no choice.
    if (m_browser->ImgFileSelect(path, width, height, offset, kind, 0, 0, 1) != 1 || kind != 2)
        return std::nullopt;
    return path;
}

} // namespace sora
