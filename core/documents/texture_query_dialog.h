#pragma once
// The question about a texture whose image file was not found when a file
// was read: delete this texture, delete it and every following one, or
// choose another image for it.

#include "core/documents/basic_material_services.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace sora {

class TextureQueryDialog : public QDialog {
    Q_OBJECT
public:
    /// `chooseImage` asks for the other image, starting from the missing
    /// one's name; nothing when the user cancelled.
    using ImageChooser = std::function<std::optional<QString>(const QString &imageFile)>;

    TextureQueryDialog(const QString &imageFile, ImageChooser chooseImage, QWidget *parent = nullptr);

    /// Shows the dialog modally and answers the choice; closing it counts as
    /// DiscardThis. Cancelling the image chooser leaves the question open.
    TextureChoice choose();

private:
    ImageChooser m_chooseImage;
    TextureChoice m_choice;
};

} // namespace sora
