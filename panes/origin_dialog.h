#pragma once
// Prt_OriginForm, "パーツ配置基準点設定": moves the origin of one part to
// the centre or to one face of its box on each axis (origin_adjust.h). It
// follows the edit dialogs' protocol: Preview adjusts the part as the
// previous Preview left it, Restore and Cancel put back exactly what the
// part was when the dialog opened (no rounding of its size) and leave the
// choices as they are, OK adjusts it and keeps the choices for the next time.

#include "core/start/program_requests.h"
#include "core/dialogs/edit_dialog_protocol.h"
#include "panes/origin_adjust.h"

#include <QDialog>

#include <functional>

class QComboBox;

namespace sora {

class EditDialogButtons;
struct EnvironmentValues;
struct WorkingState;

/// What the origin dialog asks of the rest of the program; empty hooks do nothing.
struct PartOriginHooks : AsksProgram {
    using AsksProgram::AsksProgram;
};

class PartOriginDialog : public QDialog, private EditDialogSteps {
    Q_OBJECT
public:
    /// `state` (g_DocumentModified) and `environment` (the length format and
    /// the smallest length) must outlive the dialog.
    PartOriginDialog(WorkingState &state, const EnvironmentValues &environment, PartOriginHooks hooks, int part,
                     QWidget *parent = nullptr);
    ~PartOriginDialog() override;

    /// The choices from the settings into the combos, the part's contents
    /// kept for Restore and Cancel; the caller then runs the dialog (exec()).
    void openEditing();
    /// True after OK.
    bool confirmed() const { return m_confirmed; }
    int part() const { return m_part; }

    EditDialogProtocol &protocol() { return m_protocol; }
    EditDialogButtons &buttons() const { return *m_buttons; }
    /// AdjustCombo (axis): 0 centre, 1 plus end, 2 minus end.
    QComboBox &adjustCombo(int axis) const;

    /// Escape: Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void saveValues() override;
    void showValues() override;
    void readControls() override;
    void applyValues() override;
    void previewed() override;
    void recallSaved() override;
    void finished(bool accepted) override;

    void buildControls();
    /// The origin with the current choices, the size rounding, the walls.
    void adjust();

    WorkingState &m_state;
    const EnvironmentValues &m_environment;
    PartOriginHooks m_hooks;
    int m_part;
    EditDialogProtocol m_protocol{*this};
    OriginChoices m_choices{};
    PartContentsSnapshot m_saved;
    bool m_changed = false;  ///< the part differs from the snapshot
    bool m_recalled = false; ///< the last step put the snapshot back: nothing to apply
    bool m_confirmed = false;
    std::array<QComboBox *, 3> m_combos{};
    EditDialogButtons *m_buttons = nullptr;
};

} // namespace sora
