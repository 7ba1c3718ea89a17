/*
 * Turns a typed name into a colour file name, reads and writes the colour kept in such a file, and
 * carries the palette's new, edit and delete commands to the hooks that perform them. A save goes
 * through the name check, the path, the question about replacing and then the engine call, and
 * stops at the first step that fails. Nothing is remembered between calls, so callers learn the
 * outcome only from the return value and the messages shown.
 */
#include "materials/colour_files.h"

#include "core/basics/message_presenter.h"
#include "core/basics/path_helpers.h"
#include "qvi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sora {

namespace {

const QString kExtension = QStringLiteral(".qrc");

// An unset hook counts as a command that did nothing, so the palette can be wired up with only
// some of its hooks.
template <class F, class... Args>
int callOrZero(const F &hook, Args &&...args)
{
    return hook ? hook(std::forward<Args>(args)...) : 0;
}

} // namespace

QString NormaliseColourFileName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    // The name comes back as typed, so "Red.QRC" keeps its upper-case ending.
    if (name.endsWith(kExtension, Qt::CaseInsensitive))
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts, and not one at position 0: "red.bmp" becomes "red.qrc", "a.b.c"
    // becomes "a.b.qrc", but ".red" becomes ".red.qrc".
    if (dot >= 1)
        return name.left(dot) + kExtension;
    return name + kExtension;
}

std::optional<ColourFileContent> LoadColourFile(const QString &path)
{
    int width = 0, height = 0, bits = 0, offset = 0;
    // Of the four outputs only `offset` is used afterwards: the colour is read with it, so this
    // call has to succeed first.
    if (Qvi_GetBmpSize(path, width, height, bits, offset) != 0)
        return std::nullopt;
    ColourFileContent content;
    if (Qvi_LoadColorFile(path, offset, content.record, content.name) != 0)
        return std::nullopt;
    return content;
}

QString ColourFileNotSavedText() { return QStringLiteral("ファイルを保存できません。保存パスを変更してください。"); }

QString ColourFileNameMissingText() { return QStringLiteral("色ファイル名を入力してください。"); }

QString ColourFileReplaceText(const QString &fileName)
{
    return QStringLiteral("%1 は既にあります。置き換えますか？").arg(fileName);
}

QString ColourFileUnreadableText(const QString &fileName)
{
    return QStringLiteral("「%1」は色ファイルとして読み込めません。").arg(fileName);
}

ColourFileSave SaveColorFile(const ColourFileSaveRequest &request, MessagePresenter &messages, QString *savedPath)
{
    const QString fileName = NormaliseColourFileName(request.fileName);
    // A name holding a "/" normalises to empty as well and gets the same message as a blank one.
    if (fileName.isEmpty()) {
        messages.show(request.messageTitle, ColourFileNameMissingText(), MessagePresenter::Icon::Warning,
                      MessagePresenter::Buttons::Ok);
        return ColourFileSave::NameRefused;
    }
    const QString path = WithTrailingSlash(request.folder) + fileName;
    // Set before the question and the write, so the caller has the path even after NotReplaced or
    // NotWritten. After NameRefused it is left untouched.
    if (savedPath)
        *savedPath = path;
    // Evaluated left to right: the question appears only when the caller wants it and the file
    // exists, and an answer other than Yes ends the save before the engine is called.
    if (request.askBeforeReplacing && QFileInfo::exists(path)
        && messages.show(request.messageTitle, ColourFileReplaceText(fileName), MessagePresenter::Icon::Question,
                         MessagePresenter::Buttons::YesNoDefaultNo)
               != MessagePresenter::Answer::Yes)
        return ColourFileSave::NotReplaced;
    if (Qvi_SaveColorFile(path, request.sample, request.record, request.colourName) != 0) {
        messages.show(request.messageTitle, ColourFileNotSavedText(), MessagePresenter::Icon::None,
                      MessagePresenter::Buttons::Ok);
        return ColourFileSave::NotWritten;
    }
    return ColourFileSave::Saved;
}

int Col_DeleteColorFile(MessagePresenter &messages, const QString &path, const QString &messageTitle)
{
    if (messages.show(QStringLiteral("色削除"), QStringLiteral("この色ファイルを削除します。よろしいですか？"),
                      MessagePresenter::Icon::Warning, MessagePresenter::Buttons::YesNoDefaultNo)
        != MessagePresenter::Answer::Yes)
        return 0;
    // QFile::remove also fails when the file is already gone, so that case shows the message and
    // returns 0 too.
    if (!QFile::remove(path)) {
        messages.show(messageTitle, QStringLiteral("この色ファイルは削除できません。"), MessagePresenter::Icon::None,
                      MessagePresenter::Buttons::Ok);
        return 0;
    }
    return -1;
}

int Col_ExecutePaletteCommand(const ColourPaletteCommandHooks &hooks, int action, int kind, int selected,
                              const QString &folder, const QString &fileName)
{
    constexpr int kSceneColours = 2;
    const bool scene = kind == kSceneColours;
    const QString dir = WithTrailingSlash(folder);
    switch (action) {
    case 0:
        if (scene)
            return callOrZero(hooks.OpenUsingPalette, 0, -1);
        // A folder without files yet is where a first colour goes.
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            return 0;
        return callOrZero(hooks.OpenFilePalette, 0, dir, QString());
    case 1:
    case 2: {
        // Applies to the file tabs as well: with a negative `selected` nothing happens, even if
        // `fileName` names an existing file.
        if (selected < 0)
            return 0;
        if (scene)
            return action == 1 ? callOrZero(hooks.OpenUsingPalette, 1, selected)
                               : callOrZero(hooks.Col_DeleteColor, selected);
        if (fileName.isEmpty() || !QFileInfo(dir + fileName).isFile())
            return 0;
        return action == 1 ? callOrZero(hooks.OpenFilePalette, 1, dir, fileName)
                           : callOrZero(hooks.Col_DeleteColorFile, dir + fileName);
    }
    default:
        return 0;
    }
}

} // namespace sora
