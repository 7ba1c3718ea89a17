/*
 * Asks the user what to do about one missing image and turns the button pressed into a stored
 * choice. Each button handler fills m_choice before it calls accept(), because choose() reads the
 * member as soon as the modal loop returns. The third button first runs the chooser given by the
 * caller and accepts only when an image comes back.
 */
#include "core/documents/texture_query_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

TextureQueryDialog::TextureQueryDialog(const QString &imageFile, ImageChooser chooseImage, QWidget *parent)
    : QDialog(parent), m_chooseImage(std::move(chooseImage))
{
    setObjectName(QStringLiteral("Tex_QueryForm"));
    setWindowTitle(QStringLiteral("テクスチャ画像が見つかりません"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("テクスチャの画像ファイル「") + imageFile
                                + QStringLiteral("」が見つかりません。\nこのテクスチャをどうしますか？"),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *discard = buttons->addButton(QStringLiteral("削除する"), QDialogButtonBox::AcceptRole);
    QPushButton *discardAll = buttons->addButton(QStringLiteral("以降もすべて削除する"), QDialogButtonBox::AcceptRole);
    QPushButton *other = buttons->addButton(QStringLiteral("別の画像を指定..."), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    // The handlers hang on the buttons themselves, since two of them share AcceptRole and the role
    // could not tell them apart.
    connect(discard, &QPushButton::clicked, this, [this] {
        m_choice = {TextureQueryAnswer::DiscardThis, {}};
        accept();
    });
    connect(discardAll, &QPushButton::clicked, this, [this] {
        m_choice = {TextureQueryAnswer::DiscardAll, {}};
        accept();
    });
    connect(other, &QPushButton::clicked, this, [this, imageFile] {
        // With no chooser set the result is empty as well, so the button then leaves the dialog
        // open.
        const std::optional<QString> image = m_chooseImage ? m_chooseImage(imageFile) : std::nullopt;
        if (!image)
            return; // the question stays open
        m_choice = {TextureQueryAnswer::OtherImage, *image};
        accept();
    });
}

TextureChoice TextureQueryDialog::choose()
{
    // Clears the answer of an earlier call, so the same dialog object can be asked again.
    m_choice = {};
    if (exec() != QDialog::Accepted)
        return {};
    return m_choice;
}

} // namespace sora
