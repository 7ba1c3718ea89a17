#pragma once
// Pal_TexForm, "パレット設定－テクスチャ": the modal dialog of the texture
// palette's drop settings and, for the whole run, the one holder of their
// values (TextureDropSettings). Other parts of the program read and write
// the values directly and call InitForm without showing the dialog to
// recompute the enabled flags.
//
// The number boxes check their text when they lose the focus; OK checks the
// boxes of the chosen size mode again, so a text that is no number or lies
// out of range is never taken: the range message is shown and the dialog
// stays open. Only an OK that got through those checks sets OKFlag.

#include "library/texture_drop_settings.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sora {

class CurrentPaletteTexture;
class MessagePresenter;
class ProgramRequests;
class RangeLimitedInput;
class ShownNumberBox;
struct EnvironmentValues;

class Pal_TexForm : public QDialog, public TextureDropSettings {
    Q_OBJECT
public:
    /// What the dialog works with; the references outlive it. Hooks left
    /// empty do nothing (CheckPalTexCheckBox then answers 0).
    struct Services {
        CurrentPaletteTexture &texture;       ///< the palette's current texture
        const EnvironmentValues &environment; ///< g_LengthFormat and g_MinLength
        MessagePresenter &messages;           ///< the range messages
        ProgramRequests &program;             ///< the redraw after Cancel, the hierarchy window's state
        /// The palette panel recomputes the flags (Mai_SetTextureComboStatus
        /// with false); when empty, SetComboStatus(false, false) runs instead.
        std::function<void()> Mai_SetTextureComboStatus;
        std::function<void()> Mai_UpdateTexComboList; ///< the panel shows the four indexes
        /// The exterior-material check box: 0 none, 1 ticked, 2 exterior wall, 3 roof.
        std::function<int()> CheckPalTexCheckBox;
    };

    explicit Pal_TexForm(Services services, QWidget *parent = nullptr);
    ~Pal_TexForm() override;

    /// SetComboStatus and SetMtbParam for the current palette texture.
    void SetComboStatus(bool bSelected, bool bIsFirstDrop);
    void SetMtbParam(bool bSelected, bool bIsFirstDrop);

    /// Loads the values into the controls and recomputes the enabled flags
    /// (with an automatic magnification the exterior-material rule decides
    /// target and method).
    void InitForm();
    /// Shows the four indexes and their enabled flags in the four combos.
    void SyncTextureCombos();

    /// OK: the boxes of the chosen size mode are checked; a refused text
    /// keeps the dialog open. Otherwise the values are taken and kept.
    void accept() override;
    /// Cancel, Escape and the close box: nothing is taken.
    void reject() override;

    // The controls, by the names the form gives them.
    QComboBox &CmbSize() const { return *m_cmbSize; }
    QComboBox &CmbObjectLv() const { return *m_cmbObject; }
    QComboBox &CmbMethod() const { return *m_cmbMethod; }
    QComboBox &CmbDirection() const { return *m_cmbDirection; }
    QRadioButton &SizeModeOption(int index) const { return *m_sizeModeOptions.at(std::size_t(index)); }
    QLineEdit &HDivText() const { return *m_hDivText; }
    QLineEdit &VDivText() const { return *m_vDivText; }
    QLineEdit &WidthText() const;
    QLineEdit &HeightText() const;
    /// 3 横, 4 縦, 5 幅, 6 高さ.
    QLabel &CaptionLabel(int index) const { return *m_captionLabels.at(std::size_t(index - 3)); }
    /// 1 beside the width, 2 beside the height.
    QLabel &UnitLabel(int index) const { return *m_unitLabels.at(std::size_t(index - 1)); }
    QCheckBox &ModulationCheck() const { return *m_modulationCheck; }
    QCheckBox &TransparencyCheck() const { return *m_transparencyCheck; }
    QCheckBox &SealCheck() const { return *m_sealCheck; }
    QCheckBox &DefaultChk() const { return *m_defaultChk; }
    QComboBox &RotateCombo() const { return *m_rotateCombo; }
    QComboBox &ReverseCombo() const { return *m_reverseCombo; }
    QPushButton &OKCmd() const { return *m_ok; }
    QPushButton &CancelCmd() const { return *m_cancel; }
    /// The chosen size mode: 0 repeat counts, 1 size.
    int sizeModeIndex() const { return m_sizeModeIndex; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void recomputeFlags();
    void panelRefresh();
    void onSizeModeClicked(int index);
    void enableNumberBoxes();
    /// The box's text through its range check; false when a message was shown.
    bool checkCountBox(int which);
    bool checkLengthBox(int which);

    Services m_s;
    bool m_syncingCombos = false;
    int m_sizeModeIndex = 0;
    bool m_checking = false;
    std::array<RangeLimitedInput *, 2> m_countChecks{}; ///< HDivText, VDivText
    std::array<float, 2> m_lengths{1, 1}; ///< the exact width and height behind their boxes

    QComboBox *m_cmbSize = nullptr;
    QComboBox *m_cmbObject = nullptr;
    QComboBox *m_cmbMethod = nullptr;
    QComboBox *m_cmbDirection = nullptr;
    std::array<QRadioButton *, 2> m_sizeModeOptions{};
    QLineEdit *m_hDivText = nullptr;
    QLineEdit *m_vDivText = nullptr;
    std::array<std::unique_ptr<ShownNumberBox>, 2> m_lengthBoxes;
    std::array<QLabel *, 4> m_captionLabels{};
    std::array<QLabel *, 2> m_unitLabels{};
    QCheckBox *m_modulationCheck = nullptr;
    QCheckBox *m_transparencyCheck = nullptr;
    QCheckBox *m_sealCheck = nullptr;
    QCheckBox *m_defaultChk = nullptr;
    QComboBox *m_rotateCombo = nullptr;
    QComboBox *m_reverseCombo = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace sora
