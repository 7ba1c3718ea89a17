#pragma once
// The protocol every edit dialog of the program follows with its four
// buttons "OK", "プレビュー(&P)", "元に戻す(&U)" and "キャンセル":
//
//   opening  what the object is now is saved, and the controls show it;
//   Preview  the controls are read and applied to the object (a dialog may
//            first refuse, telling why, and then nothing is read);
//   Restore  the saved values come back into the controls (the object is
//            changed only by a later Preview or OK);
//   OK       the controls are read and applied, and the dialog ends;
//   Cancel   the saved values are applied, and the dialog ends.
//
// Cancel and Restore never read the controls: what they put back is exactly
// what was saved, never the text of a box read back with its rounding.

#include <functional>

namespace sora {

/// What one dialog does at each step of the protocol.
class EditDialogSteps {
public:
    virtual ~EditDialogSteps() = default;
    /// Opening: the edited values (and their saved copy) from the object.
    virtual void saveValues() = 0;
    /// The controls show the edited values.
    virtual void showValues() = 0;
    /// Before Preview or OK (`ok`) read anything: false stops the button
    /// there, the dialog having told the user why.
    virtual bool mayApply(bool ok)
    {
        (void)ok;
        return true;
    }
    /// The controls into the edited values, with their range checks.
    virtual void readControls() = 0;
    /// After readControls on Preview and OK: false refuses the button (the
    /// dialog has told the user why); nothing is applied and the dialog stays.
    virtual bool valuesAcceptable() { return true; }
    /// The edited values to the object.
    virtual void applyValues() = 0;
    /// Preview's and OK's apply: false when the object refused the values
    /// (the dialog has told the user why); Preview stops there and OK leaves
    /// the dialog open with its edit. Cancel applies with applyValues.
    virtual bool applyEdited()
    {
        applyValues();
        return true;
    }
    /// After Preview applied the values (redraws and the like).
    virtual void previewed() {}
    /// The saved copy back into the edited values.
    virtual void recallSaved() = 0;
    /// After OK (`accepted`) or Cancel, once the object has its values.
    virtual void finished(bool accepted) = 0;
};

class EditDialogProtocol {
public:
    /// `steps` is not owned and must outlive the protocol.
    explicit EditDialogProtocol(EditDialogSteps &steps) : m_steps(steps) {}

    /// Called with the state Restore should have (enabled after any edit).
    void setRestoreEnabledListener(std::function<void(bool)> listener) { m_restoreListener = std::move(listener); }

    void open();
    void preview();
    void restore();
    void ok();
    void cancel();
    /// A control was edited: Restore becomes usable.
    void edited() { setRestoreEnabled(true); }

    /// True from open() until OK or Cancel ended the dialog.
    bool isOpen() const { return m_open; }
    bool restoreEnabled() const { return m_restoreEnabled; }

private:
    void setRestoreEnabled(bool enabled);
    void finish(bool accepted);

    EditDialogSteps &m_steps;
    std::function<void(bool)> m_restoreListener;
    bool m_open = false;
    bool m_restoreEnabled = false;
};

} // namespace sora
