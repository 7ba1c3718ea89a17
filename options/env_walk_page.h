#pragma once
// The options dialog's walk page (ｳｫｰｸｽﾙｰ): how the mouse drives the
// walk-through, one choice of three over the switches g_WalkOperateMode and
// g_WalkClickMode. OK stores both only when the choice was changed.

#include <QObject>

class QComboBox;
class QWidget;

namespace sora {

class Env_MainForm;

class EnvWalkPage : public QObject {
    Q_OBJECT
public:
    /// Builds the page's controls on `page`; registers the WalkOperation steps.
    EnvWalkPage(Env_MainForm &form, QWidget &page);

    /// Env_LoadWalkOperation: entry 0 with g_WalkOperateMode 1, else 1 with
    /// g_WalkClickMode 1, else 2.
    void Env_LoadWalkOperation();
    /// Env_UpdateWalkOperation: the switches from the entry and both stored,
    /// when the user chose an entry.
    void Env_UpdateWalkOperation();

    QComboBox &walkOperationCombo() const { return *m_combo; }

private:
    Env_MainForm &m_form;
    QComboBox *m_combo = nullptr;
    bool m_changed = false;
};

} // namespace sora
