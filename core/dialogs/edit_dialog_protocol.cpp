/*
 * Runs a dialog's steps in a fixed order and ignores the four buttons unless the dialog is open.
 * Preview and OK read, check and apply alike, and a refusal at any point leaves the dialog open.
 */
#include "core/dialogs/edit_dialog_protocol.h"

namespace sora {

void EditDialogProtocol::open()
{
    m_open = true;
    m_steps.saveValues();
    m_steps.showValues();
    // Comes last, so that controls reporting an edit while they are being filled do not leave
    // Restore enabled.
    setRestoreEnabled(false);
}

void EditDialogProtocol::preview()
{
    if (!m_open || !m_steps.mayApply(false))
        return;
    m_steps.readControls();
    if (!m_steps.valuesAcceptable() || !m_steps.applyEdited())
        return;
    m_steps.previewed();
}

void EditDialogProtocol::restore()
{
    if (!m_open)
        return;
    m_steps.recallSaved();
    m_steps.showValues();
    setRestoreEnabled(false);
}

void EditDialogProtocol::ok()
{
    if (!m_open || !m_steps.mayApply(true))
        return;
    m_steps.readControls();
    if (!m_steps.valuesAcceptable() || !m_steps.applyEdited())
        return;
    finish(true);
}

void EditDialogProtocol::cancel()
{
    if (!m_open)
        return;
    m_steps.recallSaved();
    // This apply returns no answer, so a refusal cannot keep Cancel from ending the dialog.
    m_steps.applyValues();
    finish(false);
}

void EditDialogProtocol::finish(bool accepted)
{
    // Ended before the dialog's own closing steps run, so that they (closing
    // the window among them) cannot end it a second time.
    m_open = false;
    m_steps.finished(accepted);
}

void EditDialogProtocol::setRestoreEnabled(bool enabled)
{
    m_restoreEnabled = enabled;
    if (m_restoreListener)
        m_restoreListener(enabled);
}

} // namespace sora
