#pragma once
// PartsDrawTypeDialog, "パーツ描画方法設定": how one part is drawn (follow the
// parent, a temporary colour, normal colours, translucent, grey, emissive,
// inverted, wireframe, hidden for now) and the switch that lets these
// per-part settings take effect. One instance serves every use; each
// Execute fills it anew from the engine.

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace sora {

class MessagePresenter;

/// The DrawTypeCombo entry of "一時的に色を指定", whose code is the colour index.
inline constexpr int kTemporaryColourEntry = 1;

/// The DrawTypeCombo entry that shows an engine draw-type code: 1 for any
/// code above 0 (a colour index), the table's entry for 0 and -1 to -7,
/// -1 for a code the list does not know.
int drawTypeListIndex(int code);

class PartsDrawTypeDialog : public QDialog {
    Q_OBJECT
public:
    /// `messages` tells why a colour number is refused; it must outlive the
    /// dialog. The dialog has no owner: it is modal to the whole program.
    explicit PartsDrawTypeDialog(MessagePresenter &messages);

    /// Execute: fills the controls from `part`'s setting and the switch,
    /// shows the dialog modally and, after OK, applies its settings to the
    /// part. True (-1) after OK, 0 otherwise.
    short Execute(int &part);

    /// Step 2 of Execute: the switch and `part`'s code into the controls.
    void fill(int part);
    /// Step 3 of Execute (after OK): the switch and the chosen code to the
    /// engine, for the part given to fill().
    void apply() const;
    /// The code the chosen entry stands for: its item data, or for
    /// "一時的に色を指定" the number in ColorIndexText; nullopt when that is
    /// not the index of an existing colour of 1 or more.
    std::optional<int> chosenCode() const;

    QCheckBox &EnableCheck() const { return *m_enable; }
    QComboBox &DrawTypeCombo() const { return *m_drawType; }
    QLineEdit &ColorIndexText() const { return *m_colourIndex; }
    QPushButton &OKButton() const { return *m_ok; }
    QPushButton &CancelButton() const { return *m_cancel; }
    /// True after OK in the current use.
    bool confirmed() const { return m_confirmed; }

    /// OK: refused with a message, the dialog staying open, while the
    /// temporary colour's number names no colour that can be used.
    void accept() override;

private:
    void buildControls();
    void entryChosen();

    MessagePresenter &m_messages;
    int m_part = -1;
    bool m_confirmed = false;
    QCheckBox *m_enable = nullptr;
    QComboBox *m_drawType = nullptr;
    QLineEdit *m_colourIndex = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace sora
