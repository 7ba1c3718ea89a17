#pragma once
// The options dialog's shading page (ｼｪｲﾃﾞｨﾝｸﾞ): how the perspective pane is
// drawn while a part is dragged and during the walk-through (with the level
// of detail of the wire-frame entries), whether the other panes follow a drag
// at once, and whether textures are shaded; and, never shown, the engine's
// colour adjustment (ambient and diffuse light), carried through as loaded.

#include <QObject>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace sora {

class Env_MainForm;

class EnvDisplayPage : public QObject {
    Q_OBJECT
public:
    /// Builds the page's controls on `page`; registers the Display steps.
    EnvDisplayPage(Env_MainForm &form, QWidget &page);

    /// Env_LoadDisplay: the combos from g_DragDrawFlags and the engine's level
    /// of detail, the shading box from "ForceModulation", the colour adjustment.
    void Env_LoadDisplay();
    /// Env_UpdateDisplay: g_DragDrawFlags from the combos; the level of detail
    /// of a wire-frame entry; "Shading" and "ForceModulation" when changed.
    void Env_UpdateDisplay();

    /// The drag flags the three combos stand for.
    int dragDrawFlags() const;

    QComboBox &dragPerseModeCombo() const { return *m_dragPerse; }
    QComboBox &syncroDrawModeCombo() const { return *m_syncro; }
    QComboBox &walkPersModeCombo() const { return *m_walkPers; }
    QCheckBox &modulationCheck() const { return *m_modulation; }

private:
    Env_MainForm &m_form;
    QComboBox *m_dragPerse = nullptr;
    QComboBox *m_syncro = nullptr;
    QComboBox *m_walkPers = nullptr;
    QCheckBox *m_modulation = nullptr;
    QLineEdit *m_ambient = nullptr;
    QLineEdit *m_diffuse = nullptr;
    bool m_dragChanged = false;
    bool m_modulationChanged = false;
};

} // namespace sora
