#include "core/lifecycle/quit_command.h"

#include "core/lifecycle/quit_sequence.h"

namespace sora {

QuitCommand::QuitCommand(QuitSequence &sequence, Hooks hooks)
    : m_sequence(sequence)
    , m_hooks(std::move(hooks))
{
}

bool QuitCommand::QuitMenu_Click()
{
    if (!m_hooks.mayQuit || !m_hooks.mayQuit())
        return false;
    endWithoutQuestions(true);
    return true;
}

void QuitCommand::endWithoutQuestions(bool orderly)
{
    if (m_hooks.clearExchangeInfo)
        m_hooks.clearExchangeInfo();
    if (m_hooks.storeCustomWalkRow)
        m_hooks.storeCustomWalkRow();
    // The sound player is released by the quit sequence after the closing
    // sound, so it is not told to exit here.
    m_sequence.Mai_ExecuteQuit({}, orderly);
}

bool QuitCommand::Form_QueryUnload(int unloadMode)
{
    if (m_hooks.fileMenuEnabled && !m_hooks.fileMenuEnabled())
        return true;
    switch (unloadMode) {
    case CloseBox:
    case SessionEnding:
    case TaskManager:
        QuitMenu_Click();
        return true;
    default:
        return false;
    }
}

} // namespace sora
