#pragma once
// The question about a texture whose image file was not found when a file
// was read: delete this texture, delete it and every following one, or
// choose another image for it.

#include "core/documents/basic_material_services.h"

#include <QDialog>

namespace sora {

class FileDialogs;

class TextureQueryDialog : public QDialog {
    Q_OBJECT
public:
    TextureQueryDialog(const QString &imageFile, FileDialogs &dialogs, QWidget *parent = nullptr);

    /// Shows the dialog modally and answers the choice; closing it counts as
    /// DiscardThis. Cancelling the image chooser leaves the question open.
    TextureChoice choose();

private:
    FileDialogs &m_dialogs;
    TextureChoice m_choice;
};

} // namespace sora
