#pragma once
// Tex_QueryForm ("テクスチャ"): the question about a texture whose bitmap
// was not found when a document was read: 破棄 (drop this texture), 全て破棄
// (drop it and every following one) or 参照... (another bitmap for it). The
// document commands put the question through MaterialServices; the
// materials' services (SceneMaterialServices) carry the answer out.

#include "core/documents/basic_material_services.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sora {

class Tex_QueryForm : public QDialog {
    Q_OBJECT
public:
    /// `chooseImage` asks for another bitmap (colour, sides of powers of
    /// two), starting from the missing one's name: nothing when the user
    /// cancelled or chose a file that is no bitmap.
    using ImageChooser = std::function<std::optional<QString>(const QString &imageFile)>;

    explicit Tex_QueryForm(ImageChooser chooseImage, QWidget *parent = nullptr);

    /// Shows the question about `fileName` modally and answers the choice:
    /// 破棄 and the close box DiscardThis, 全て破棄 DiscardAll, 参照... with
    /// a bitmap chosen OtherImage and its path. Cancelling the chooser keeps
    /// the question open.
    TextureChoice ask(const QString &fileName);

    QLabel *Label1() const { return m_label; }
    QLineEdit *FileNameText() const { return m_fileName; }
    QPushButton *DiscardCmd() const { return m_discard; }
    QPushButton *DiscardAllCmd() const { return m_discardAll; }
    QPushButton *ReferenceCmd() const { return m_reference; }

    void reject() override;

private:
    void answer(TextureQueryAnswer answer, const QString &image = {});

    ImageChooser m_chooseImage;
    TextureChoice m_choice;
    QLabel *m_label = nullptr;
    QLineEdit *m_fileName = nullptr;
    QPushButton *m_discard = nullptr;
    QPushButton *m_discardAll = nullptr;
    QPushButton *m_reference = nullptr;
};

/// The materials' side of MaterialServices: the lights of a new scene
/// (Lit_ResetDefaultLights of the light working copy), and the missing-texture question asked
/// with Tex_QueryForm (the texture deleted or given its new bitmap, the
/// document marked modified).
class SceneMaterialServices : public MaterialServices {
public:
    /// `state`, `chooseImage`'s owner and `parent` must outlive the services.
    SceneMaterialServices(WorkingState &state, Tex_QueryForm::ImageChooser chooseImage, QWidget *parent);

    void Lit_ResetDefaultLights() override;
    TextureQueryAnswer ShowTexQueryForm(int texture, const QString &imageFile) override;

private:
    BasicMaterialServices m_basic;
};

} // namespace sora
