/*
 * Handles a path passed on by a second start, in a fixed order of checks: external program, modal
 * dialog, walk-through, then the path itself. The first two return early, before the window is
 * raised; the later cases share the reset of the instance count at the end. The result tells the
 * caller which case applied, while the messages to the user are shown here.
 */
#include "core/lifecycle/document_handover.h"
#include "core/start/program_numbers.h"

#include "core/lifecycle/files_layout.h"
#include "core/start/main_window_hooks.h"
#include "core/basics/message_presenter.h"
#include "core/basics/path_helpers.h"
#include "core/start/program_context.h"
#include "core/settings/registry_key.h"

#include <QApplication>
#include <QWidget>

namespace sora {

DocumentHandover::DocumentHandover(ProgramContext &context, MainWindowHooks &hooks, MessagePresenter &messages,
                                   OpenDocument open, QWidget *window)
    : m_c(context)
    , m_hooks(hooks)
    , m_messages(messages)
    , m_open(std::move(open))
    , m_window(window)
{
}

QString DocumentHandover::busyMessage()
{
    return QStringLiteral("ウィザードまたは作業メニューを実行中です。処理を完了してください。");
}

QString DocumentHandover::walkThroughMessage() { return QStringLiteral("ウォークスルー中はファイル操作はできません"); }

QString DocumentHandover::refusalTitle() { return QStringLiteral("起動ファイル"); }

QString DocumentHandover::refusalMessage(const QString &path)
{
    return QStringLiteral("不正なファイル名が渡されました ") + path;
}

void DocumentHandover::resetInstanceCount()
{
    RegistryKey environment(QLatin1String(lifecycle::InstanceCount.key));
    environment.writeInt(QLatin1String(lifecycle::InstanceCount.name), 0);
}

DocumentHandover::Outcome DocumentHandover::receive(const QString &received)
{
    const QString title = m_c.start.g_ProductTitle;
    if (m_c.startEnvironment.g_ExternalBusy == 1) {
        m_messages.show(title, busyMessage(), MessagePresenter::Icon::None, MessagePresenter::Buttons::Ok);
        // This path returns early, so it resets the count itself.
        resetInstanceCount();
        return Outcome::Busy;
    }
    if (m_window && m_window->isMinimized())
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    // Tested after the restore above, so a minimized window is brought back even when a dialog
    // then ends the hand-over. The count is left as it is on this path.
    if (QApplication::activeModalWidget())
        return Outcome::ModalDialogOpen;
    if (m_window) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
    Outcome outcome = Outcome::NoPath;
    const QString path = NormalizeSeparators(received.trimmed());
    // Tested before the path, so the walk-through message appears even when no path was received.
    if (m_hooks.programState() == WalkThroughState) {
        m_messages.show(title, walkThroughMessage(), MessagePresenter::Icon::None, MessagePresenter::Buttons::Ok);
        outcome = Outcome::WalkThrough;
    } else if (!path.isEmpty()) {
        // The last four characters in lower case: "PLAN.QRM" gives ".qrm". A shorter path is
        // compared whole and refused.
        const QString extension = path.right(4).toLower();
        if (extension == QStringLiteral(".qrm") || extension == QStringLiteral(".v3i")) {
            if (m_open)
                m_open(path);
            // Reported even when no opener is set; whether the load itself succeeded is not known
            // here.
            outcome = Outcome::Opened;
        } else {
            m_messages.show(refusalTitle(), refusalMessage(path), MessagePresenter::Icon::Information,
                            MessagePresenter::Buttons::Ok);
            outcome = Outcome::Refused;
        }
    }
    // Runs after the opener or the message box has returned, so the count keeps its value until
    // then.
    resetInstanceCount();
    return outcome;
}

} // namespace sora
