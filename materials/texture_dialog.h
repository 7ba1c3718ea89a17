#pragma once
// Tex_MainForm: the texture settings dialog ("テクスチャ設定"). It edits the
// texture of the selected shape, of one face of that shape, or of the
// selected part: the picture file with its preview, the mapping method,
// direction, repeat counts or tile size, shading, black transparency,
// rotation and mirroring, and the maker attributes of a texture bank with
// its product page. Preview and OK lay a new engine texture made from the
// controls on the target; Cancel gives the target back the copy the engine
// took when the dialog opened (the same copy serves Undo after OK).
//
// Textures the dialog made that nothing uses any more (an earlier preview,
// everything after Cancel) are deleted, so the scene keeps no leftovers.

#include "core/dialogs/edit_dialog_protocol.h"
#include "core/dialogs/shown_number_box.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sora {

class EditDialogButtons;
class MessagePresenter;
class RangeLimitedInput;
class ProgramRequests;

/// What the dialog edits: a shape (group and shape), else a part, else nothing.
struct TextureTarget {
    int group = -1;
    int shape = -1;
    int part = -1;
    bool shapeSelected() const { return group != -1 && shape != -1; }
    bool partSelected() const { return !shapeSelected() && part != -1; }
};

/// The mapping values of an engine texture (Qvi_GetTextureInfo's order).
struct TextureInfoValues {
    int mode = 0; ///< method 0..3, + 4 when width and height are tile sizes
    int direction = 0;
    float width = 1;
    float height = 1;
    int flags = 0; ///< 1 shade, 2 black transparent, 4 seal
    int reverse = 0;
    float rotation = 0;
    bool operator==(const TextureInfoValues &) const = default;
};

/// The entry of the rotation list for `degrees`: the nearest quarter turn
/// (0 "なし", 1 "90°", 2 "180°", 3 "270°"), any whole number of turns
/// added or taken away; 0 for a value that is not a number.
int RotationEntry(float degrees);

/// A picture chosen in the file browser: its full path, pixel size and kind
/// (2 bitmap, 3 texture bank).
struct ChosenTexturePicture {
    QString path;
    int width = 0;
    int height = 0;
    int kind = 0;
};

/// What the dialog needs of the running program. Empty members do nothing,
/// except the two face-texture removals, which then clear each face's own
/// texture through the engine.
struct TextureDialogServices {
    /// g_PendingUndoKind: 9 a shape's texture, 8 a part's.
    std::function<void(int kind)> setPendingUndoKind;
    /// ImgFileSelect starting at `name` (colour images with sides of powers of two); nothing when cancelled.
    std::function<std::optional<ChosenTexturePicture>(const QString &name)> chooseImage;
    /// ReadProductId: the start of every product page address; empty for none.
    std::function<QString()> productId;
    QString lengthFormat = QStringLiteral("####0.0"); ///< g_LengthFormat
    float minLength = 0.1f;                           ///< g_MinLength
};

class Tex_MainForm : public QDialog, private EditDialogSteps {
    Q_OBJECT
public:
    /// The side of the square preview box in pixels (1470 twips).
    static constexpr int kPreviewSide = 98;

    /// `messages` must outlive the dialog.
    Tex_MainForm(TextureDialogServices services, ProgramRequests &program, MessagePresenter &messages,
                 QWidget *parent = nullptr);
    ~Tex_MainForm() override;

    /// The reset and the load for `target`: the engine backs the target up,
    /// and a shape's texture fills the controls. Afterwards exec().
    void open(const TextureTarget &target);

    const TextureTarget &target() const { return m_target; }
    /// clickOKCmd: 1 after OK, 0 after Cancel.
    int clickOKCmd() const { return m_clickOK; }
    /// The TextureInfo the controls describe, as Preview and OK write it.
    TextureInfoValues controlValues() const;
    /// The preview's place and size in the dialog; empty while no picture shows.
    QRect previewRect() const;

    // The dialog's steps, as its controls run them.
    void PreviewCmd_Click();
    void RestoreCmd_Click();
    void RemoveCmd_Click();
    void OKCmd_Click();
    void CancelCmd_Click();
    void ReferenceCmd_Click();
    void GoCGICmd_Click();
    void PrimitiveCheck_Click();
    void PrimitiveCombo_Click(int face);
    void MethodCombo_Click(int method);
    void SizeModeOption_Click(int mode);
    void TransparencyCheck_Click();
    /// LoadCurrentTexture: texture `texture`'s file, preview and values into the controls.
    void LoadCurrentTexture(int texture);
    /// ShowTextureAttributes: the maker attributes of a texture bank (none for another file).
    void ShowTextureAttributes(const QString &fileName);

    // Controls, named as the user sees them.
    QLineEdit *FileNameText() const { return m_fileName; }
    QPushButton *ReferenceCmd() const { return m_reference; }
    QLabel *TextureImage() const { return m_image; }
    QComboBox *MethodCombo() const { return m_method; }
    QComboBox *DirectionCombo() const { return m_direction; }
    QComboBox *RotateCombo() const { return m_rotate; }
    QComboBox *ReverseCombo() const { return m_reverse; }
    QRadioButton *SizeModeOption(int i) const { return m_sizeMode[size_t(i)]; }
    QLineEdit *HDivText() const { return m_div[0]; }
    QLineEdit *VDivText() const { return m_div[1]; }
    QLineEdit *WidthText() const { return m_size[0]; }
    QLineEdit *HeightText() const { return m_size[1]; }
    QLabel *UnitLabel(int i) const { return m_unit[size_t(i - 1)]; }
    QCheckBox *ModulationCheck() const { return m_modulation; }
    QCheckBox *TransparencyCheck() const { return m_transparency; }
    QCheckBox *SealCheck() const { return m_seal; }
    QCheckBox *PrimitiveCheck() const { return m_primitiveCheck; }
    QComboBox *PrimitiveCombo() const { return m_primitiveCombo; }
    QLineEdit *AttrText(int i) const { return m_attr[size_t(i)]; }
    QPushButton *GoCGICmd() const { return m_goCgi; }
    QPushButton *RemoveCmd() const { return m_remove; }
    EditDialogButtons &buttons() const { return *m_buttons; }

    void reject() override;

private:
    /// SavedTextureSettings: the controls of one target, with the exact numbers behind the texts.
    struct SavedControls {
        bool saved = false;
        QString fileName;
        int method = 0, direction = 0, sizeMode = 0;
        QString hDiv, vDiv, width, height;
        std::array<float, 2> divValues{1, 1}, sizeValues{1, 1};
        bool modulation = false, transparency = false, seal = false;
        int rotate = 0, reverse = 0;
    };

    // EditDialogSteps
    void saveValues() override;
    void showValues() override;
    void readControls() override;
    void applyValues() override;
    void previewed() override;
    void recallSaved() override;
    void finished(bool accepted) override;

    void buildControls();
    void reset();
    void FillPrimitiveList();
    void ApplyTexture();
    void restoreTarget();
    void SaveTextureControls(SavedControls &record);
    void RestoreTextureControls(const SavedControls &record);
    void setMethod(int method, bool keepSizeMode);
    void setSizeMode(int mode);
    void showDivision(int i, float value);
    void showSize(int i, float value);
    void readDivision(int i);
    void readSize(int i);
    void fitPreview(int width, int height);
    void loadPreviewPicture(const QString &fileName);
    void emptyPreview();
    void setOkPreviewEnabled(bool enabled);
    /// A change the user made: OK, Preview and Restore become usable.
    void edited();
    void updateUnitLabels();
    int currentFace() const;
    /// The textures the target shows now (its own and its faces').
    std::vector<int> texturesInUse() const;
    /// Deletes the textures this dialog made that the target no longer shows.
    void deleteUnusedTextures();

    TextureDialogServices m_s;
    ProgramRequests &m_program;
    MessagePresenter &m_messages;
    EditDialogProtocol m_protocol{*this};
    TextureTarget m_target;
    int m_sizeModeValue = 0;
    SavedControls m_shapeSaved;
    std::vector<SavedControls> m_primitiveSaved;
    int m_lastResult = 0;
    int m_clickOK = 0;
    bool m_recalled = false;
    bool m_programChange = false;
    /// Textures made by Preview and OK, and the one the part shows from this dialog.
    std::vector<int> m_created;
    int m_partTexture = -1;
    std::array<float, 2> m_divValues{1, 1};
    std::array<RangeLimitedInput *, 2> m_divCheck{};
    std::array<float, 2> m_sizeValues{1, 1};
    QRect m_previewBox;

    QLineEdit *m_fileName = nullptr;
    QPushButton *m_reference = nullptr;
    QLabel *m_image = nullptr;
    QComboBox *m_method = nullptr;
    QComboBox *m_direction = nullptr;
    QComboBox *m_rotate = nullptr;
    QComboBox *m_reverse = nullptr;
    std::array<QRadioButton *, 2> m_sizeMode{};
    std::array<QLineEdit *, 2> m_div{};
    std::array<QLineEdit *, 2> m_size{};
    std::array<QLabel *, 2> m_divLabel{};
    std::array<QLabel *, 2> m_sizeLabel{};
    std::array<QLabel *, 2> m_unit{};
    std::array<std::optional<ShownNumberBox>, 2> m_sizeBox;
    QCheckBox *m_modulation = nullptr;
    QCheckBox *m_transparency = nullptr;
    QCheckBox *m_seal = nullptr;
    QCheckBox *m_primitiveCheck = nullptr;
    QComboBox *m_primitiveCombo = nullptr;
    std::array<QLineEdit *, 5> m_attr{};
    QPushButton *m_goCgi = nullptr;
    QPushButton *m_remove = nullptr;
    EditDialogButtons *m_buttons = nullptr;
};

} // namespace sora
