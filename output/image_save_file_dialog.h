#pragma once
// Etc_SelectImageSaveFile: the image save dialog "イメージ保存" with the
// picture to be saved beside the file list and the image's width and
// height. It starts in the folder of the image saved last in this run, the
// first time in the user's documents folder.

#include <QString>

class QWidget;

namespace sora {

class FileDialogs;
struct WorkingState;

class ImageSaveFileDialog {
public:
    /// None is owned; both must outlive the object.
    ImageSaveFileDialog(FileDialogs &dialogs, const WorkingState &state) : m_dialogs(dialogs), m_state(state) {}

    /// True when a name was chosen: `path`, `width` and `height` take the
    /// choice and the folder is remembered. A cancel changes nothing.
    /// `imagePath` is the picture shown beside the list.
    bool Etc_SelectImageSaveFile(QWidget *owner, QString &path, const QString &imagePath, int &width, int &height);

    /// The folder the next dialog starts in.
    QString folder() const;

private:
    FileDialogs &m_dialogs;
    const WorkingState &m_state;
    QString m_folder;
};

} // namespace sora
