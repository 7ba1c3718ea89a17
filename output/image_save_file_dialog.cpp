/*
 * Runs the image save dialog from the caller's path and size and hands the choice back,
 * remembering its folder for the next call.
 */
#include "output/image_save_file_dialog.h"

#include "core/documents/file_dialogs.h"
#include "core/start/working_state.h"

#include <QFileInfo>

namespace sora {

QString ImageSaveFileDialog::folder() const { return m_folder.isEmpty() ? m_state.g_PersonalFolder : m_folder; }

bool ImageSaveFileDialog::Etc_SelectImageSaveFile(QWidget *owner, QString &path, const QString &imagePath, int &width,
                                                  int &height)
{
    ImageSaveDialogRequest request;
    request.title = QStringLiteral("イメージ保存");
    request.folder = folder();
    request.fileName = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    request.imagePath = imagePath;
    request.width = width;
    request.height = height;
    request.owner = owner;
    const std::optional<ImageSaveDialogChoice> choice = m_dialogs.saveImage(request);
    // An empty path counts as a cancel. Returning before the assignments leaves the caller's
    // values and the remembered folder untouched.
    if (!choice || choice->path.isEmpty())
        return false;
    path = choice->path;
    width = choice->width;
    height = choice->height;
    m_folder = QFileInfo(path).absolutePath();
    return true;
}

} // namespace sora
