#pragma once
// Colour files (.qrc) as the program handles them: the file name a colour
// is saved under, saving the sample picture with the colour in one go,
// reading a file's colour, deleting a file, and the colour palette's
// new, edit and delete commands.

#include "scene/records.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace sora {

class MessagePresenter;

/// The file name a colour is saved under: a name ending in ".qrc" (any
/// case) stays; otherwise a "." after the first character starts an
/// extension, which ".qrc" replaces, and a name without one gets ".qrc"
/// appended. Empty (refused) for an empty name or one holding a "/".
QString NormaliseColourFileName(const QString &name);

/// What a colour file holds for the program.
struct ColourFileContent {
    qv::ColourRecord record;
    QString name;
};

/// The colour of the file at `path`; nullopt when it is missing or cannot
/// be read whole (the caller's colour then stays as it was).
std::optional<ColourFileContent> LoadColourFile(const QString &path);

/// A colour to save as a file.
struct ColourFileSaveRequest {
    QString folder;        ///< ends in "/" (added when missing)
    QString fileName;      ///< as typed; normalised before saving
    QImage sample;         ///< the sample picture, written first
    qv::ColourRecord record;
    QString colourName;    ///< stored inside the file
    bool askBeforeReplacing = false; ///< adding a colour: an existing file is replaced only on Yes
    QString messageTitle;  ///< title of the failure message (the program's default title)
};

enum class ColourFileSave {
    Saved,
    NameRefused, ///< an empty name: nothing written, the user is told
    NotReplaced, ///< the user kept the existing file
    NotWritten,  ///< the folder cannot be written: the user is told, nothing changed
};

/// "ファイルを保存できません。保存パスを変更してください。"
QString ColourFileNotSavedText();
/// "色ファイル名を入力してください。"
QString ColourFileNameMissingText();
/// "<file> は既にあります。置き換えますか？"
QString ColourFileReplaceText(const QString &fileName);
/// "「<file>」は色ファイルとして読み込めません。"
QString ColourFileUnreadableText(const QString &fileName);

/// Saves the picture and the colour together (Qvi_SaveColorFile) as
/// folder + the normalised name, which `savedPath` receives. A failure
/// leaves any file of that name as it was and is reported through
/// `messages`.
ColourFileSave SaveColorFile(const ColourFileSaveRequest &request, MessagePresenter &messages,
                             QString *savedPath = nullptr);

/// Col_DeleteColorFile: asks "この色ファイルを削除します。よろしいですか？"
/// (No preselected) and deletes the file; "この色ファイルは削除できません。"
/// when it cannot. -1 when the file was deleted, 0 otherwise.
int Col_DeleteColorFile(MessagePresenter &messages, const QString &path, const QString &messageTitle);

/// The dialogs and deletions the palette's colour commands lead to.
struct ColourPaletteCommandHooks {
    /// The colour dialog on the scene colours: openType 0 new, 1 edit of list entry `entry`.
    std::function<int(int openType, int entry)> OpenUsingPalette;
    /// The colour dialog on a colour file: openType 0 adds to `folder`, 1 edits `fileName` there.
    std::function<int(int openType, const QString &folder, const QString &fileName)> OpenFilePalette;
    std::function<int(int entry)> Col_DeleteColor;
    std::function<int(const QString &path)> Col_DeleteColorFile;
};

/// Col_ExecutePaletteCommand: action 0 new, 1 edit, 2 delete; kind 2 is the
/// "使用中" tab (the scene colours, `selected` an entry of the colour list),
/// any other kind a tab of colour files in `folder` ("/" at the end),
/// `fileName` the chosen file. New on a file tab needs the folder to exist
/// (an empty folder takes new colours); edit and delete need the chosen
/// file. -1 when the dialog closed with OK or the deletion was done, 0
/// otherwise (a missing hook included).
int Col_ExecutePaletteCommand(const ColourPaletteCommandHooks &hooks, int action, int kind, int selected,
                              const QString &folder, const QString &fileName);

} // namespace sora
