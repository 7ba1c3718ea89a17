#pragma once
// The size dialog of the high-quality image ("高画質イメージ作成"): the
// width and height of the picture the external renderer makes, with the
// ratio lock, and the switch of the scene's auxiliary light. It is made once
// and only hidden between uses, so its check boxes keep what the user left.
// Opening it never touches the light: the light's box shows how the light is.

#include <QDialog>
#include <QSize>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sora {

class ProgramRequests;

class HQOutputForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int MinWidth = 16;
    static constexpr int MaxWidth = 800;
    static constexpr int MinHeight = 16;
    static constexpr int MaxHeight = 600;

    /// `program` redraws the perspective pane after the light changed; it
    /// must outlive the dialog.
    explicit HQOutputForm(ProgramRequests &program, QWidget *parent = nullptr);

    /// The size the dialog proposes for a perspective pane of `width` x
    /// `height`: within 800 x 600, the pane's ratio kept (halves to even).
    static QSize ClampedProposal(int width, int height);

    /// Shows the dialog modally with the clamped proposal. `result` is true
    /// with the chosen size in `width` and `height` after OK; otherwise false
    /// with the proposal in them. The light's box opens ticked when the
    /// auxiliary light is off (as left when the scene has none); a click
    /// switches the light, OK keeps it so, and Cancel puts the light and the
    /// box back as they were when the dialog opened.
    void Execute(qint16 &width, qint16 &height, bool &result);

    QLineEdit *WidthText() const { return m_width; }
    QLineEdit *HeightText() const { return m_height; }
    QCheckBox *FixRatioCheck() const { return m_fixRatio; }
    QCheckBox *SubLightCheck() const { return m_subLight; }
    QLabel *MsgLabel(int index) const { return index == 0 ? m_msg0 : m_msg1; }
    QPushButton *OKButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

    qint16 BaseWidth = 0;
    qint16 BaseHeight = 0;
    /// True after a key went down in a size box, false once the ratio lock
    /// has set the other box.
    bool KeyTyped = false;
    bool Accepted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The change rules of one size box; `other` is the box the ratio lock sets.
    void sizeTextChanged(QLineEdit *box, QLineEdit *other, const qint16 &base, const qint16 &otherBase);
    void updateOkButton();
    /// The auxiliary light switched as the box says, and the perspective pane redrawn.
    void applySubLight();
    void SubLightCheck_Click();
    void OKButton_Click();
    void CancelButton_Click();

    ProgramRequests &m_program;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QCheckBox *m_fixRatio = nullptr;
    QCheckBox *m_subLight = nullptr;
    QLabel *m_msg0 = nullptr;
    QLabel *m_msg1 = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    /// The light's switch and the box's state when the dialog opened.
    std::optional<bool> m_lightBefore;
    bool m_boxBefore = true;
};

} // namespace sora
