/*
 * Holds the pointer that program() returns, and owns the sound and progress services from
 * createServices() until releaseServices() or the destructor.
 */
#include "program_context.h"

#include "core/services/progress_message.h"
#include "core/services/sound_player.h"
#include "qvi.h"

#include <QtGlobal>

namespace sora {

namespace {
ProgramContext *g_program = nullptr;
}

ProgramContext &program()
{
    // Checked only in builds with assertions, so setProgram() must come first.
    Q_ASSERT_X(g_program, "program()", "no program context installed");
    return *g_program;
}

void setProgram(ProgramContext *context) { g_program = context; }

ProgramContext::ProgramContext()
    : log(OperationLog::defaultPath())
{
}

ProgramContext::~ProgramContext()
{
    releaseServices();
    // Another context may be installed by now; its pointer stays.
    if (g_program == this)
        g_program = nullptr;
}

void ProgramContext::createServices()
{
    if (!m_sound)
        m_sound = std::make_unique<SoundPlayer>();
    if (!m_progress)
        m_progress = std::make_unique<ProgressMessage>();
    qv::setSoundSink(m_sound.get());
}

void ProgramContext::releaseServices()
{
    // Unhooked first, because the sink is a bare pointer to the player m_sound.reset() destroys.
    qv::setSoundSink(nullptr);
    if (m_progress)
        m_progress->Exit();
    m_progress.reset();
    m_sound.reset();
}

} // namespace sora
