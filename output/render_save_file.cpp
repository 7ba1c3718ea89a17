/*
 * Fills in the save dialog's request from a given file name or from the remembered folder, and
 * remembers the folder of the path that comes back.
 */
#include "output/render_save_file.h"

#include <QDir>
#include <QFileInfo>

namespace sora {

RenderSaveFileChooser::RenderSaveFileChooser(FileDialogs &dialogs)
    : m_dialogs(dialogs), m_folder(QDir::homePath())
{
}

std::optional<RenderFileDialogChoice> RenderSaveFileChooser::Etc_SelectRenderSaveFile(QWidget *owner,
                                                                                       const QString &fileName,
                                                                                       bool renderNow)
{
    RenderFileDialogRequest request;
    request.title = QStringLiteral("ファイルを保存");
    request.owner = owner;
    request.renderNow = renderNow;
    if (fileName.isEmpty()) {
        request.folder = m_folder;
        request.fileName = QStringLiteral("NewFile.qrb");
    } else {
        const QFileInfo info(fileName);
        // "/work/a.qrb" is split into "/work" and "a.qrb"; the remembered folder plays no part in
        // this case.
        request.folder = info.absolutePath();
        request.fileName = info.fileName();
    }
    std::optional<RenderFileDialogChoice> choice = m_dialogs.saveRenderFile(request);
    // Cancelling keeps the old folder. A chosen path replaces it even when the proposal came from
    // a given name.
    if (choice && !choice->path.isEmpty())
        m_folder = QFileInfo(choice->path).absolutePath();
    return choice;
}

} // namespace sora
