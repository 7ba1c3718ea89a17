/*
 * Writes the scene as a snapshot file and has an external renderer turn it into a picture. Both
 * commands go through writeSnapshot and runRenderer: one asks for a size and uses a temporary
 * file, the other asks for a file and renders only if the user wants it. Scope objects hold the
 * busy flag, the program state and the wait pointer, so an early return puts them back too.
 */
#include "output/high_quality_image.h"
#include "core/start/program_numbers.h"

#include "core/basics/call_hook.h"
#include "core/basics/message_presenter.h"
#include "core/basics/run_and_wait.h"
#include "core/start/program_requests.h"
#include "core/start/working_state.h"
#include "output/external_busy_hold.h"
#include "output/hq_output_form.h"
#include "output/output_file.h"

#include "qvi.h"
#include "core/start/view_requests.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>

namespace sora {

namespace {

const QString &messageTitle()
{
    static const QString title = QStringLiteral("ソラベルタ2004");
    return title;
}

/// The hourglass over the program while the snapshot is written.
class WaitPointer {
public:
    // Qt stacks override cursors, so this push needs exactly one restore; the deleted copies keep
    // a second restore from happening.
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;
};

/// The program state for the length of a command, then the one before it.
class ProgramStateHold {
public:
    // The previous state is read in the initialiser list, before the body replaces it.
    ProgramStateHold(ProgramRequests &program, int state) : m_program(program), m_previous(program.programState())
    {
        m_program.SetProgramState(state);
    }
    ~ProgramStateHold()
    {
        m_program.SetProgramState(m_previous);
        // The state goes back first, so the refresh is requested under the restored state.
        m_program.RefreshPane(PerspectivePane);
    }
    ProgramStateHold(const ProgramStateHold &) = delete;
    ProgramStateHold &operator=(const ProgramStateHold &) = delete;

private:
    ProgramRequests &m_program;
    int m_previous;
};

QString readOnlyMessage(const QString &path)
{
    return QStringLiteral("「") + path + QStringLiteral("」は、\n読み取り専用ファイルのため保存ができません。");
}

} // namespace

HighQualityImage::HighQualityImage(Parts parts)
    : m_p(parts)
    , m_chooser(parts.dialogs)
    , m_renderer(QCoreApplication::applicationDirPath() + QStringLiteral("/qvrender"))
{
}

// The QPointer becomes null if the form was already destroyed elsewhere, and deleting null does
// nothing.
HighQualityImage::~HighQualityImage() { delete m_form.data(); }

HQOutputForm *HighQualityImage::form() const { return m_form.data(); }

HQOutputForm &HighQualityImage::loadForm()
{
    // Made at the first use and then kept for later ones; if the form has been destroyed
    // meanwhile, the null pointer leads to a new one.
    if (!m_form)
        m_form = new HQOutputForm(m_p.program, &m_p.window);
    return *m_form;
}

QSize HighQualityImage::paneSize() const { return m_p.program.views().perspectivePaneSize(); }

void HighQualityImage::showMessage(const QString &text)
{
    m_p.messages.show(messageTitle(), text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
}

void HighQualityImage::RaytraceFileMenu_Click()
{
    const QSize pane = paneSize();
    // The pane's size is the starting value for the dialog. The bounds keep it within qint16: a
    // width of 40000 becomes 32767 instead of wrapping to -25536.
    qint16 width = qint16(qBound(0, pane.width(), 32767));
    qint16 height = qint16(qBound(0, pane.height(), 32767));
    bool accepted = false;
    loadForm().Execute(width, height, accepted);
    if (!accepted)
        return;

    const ExternalBusyHold busy(m_p.externalBusy);
    bool written = false;
    {
        // The inner block ends before the window is brought forward. Its objects go in reverse
        // order: the folder is deleted first, then the program state returns and the pane is
        // refreshed.
        const ProgramStateHold state(m_p.program, RenderState);
        // A folder of this command's own: nothing left over from another run
        // (or read-only) can stand in the way, and nothing stays behind.
        const QString pattern = OutputWorkFolderPattern(m_p.state.g_TempFolder, QStringLiteral("rayfile"));
        // The folder is deleted with this object, so the object must live until runRenderer
        // returns; the renderer reads its input from there.
        QTemporaryDir folder(pattern);
        if (!folder.isValid()) {
            showMessage(QStringLiteral("作業用フォルダーを「") + QFileInfo(pattern).path()
                        + QStringLiteral("」に作成できません。"));
        } else {
            const QString path = folder.filePath(QStringLiteral("rayfile.qrb"));
            written = writeSnapshot(path);
            if (written)
                runRenderer(path, QSize(width, height));
        }
    }
    // The window comes back to the front for the user.
    m_p.window.show();
    m_p.window.raise();
    m_p.window.activateWindow();
}

void HighQualityImage::OutputRender_Click()
{
    const QSize renderSize = paneSize();
    const ExternalBusyHold busy(m_p.externalBusy);
    const ProgramStateHold state(m_p.program, RenderState);
    QString path;
    // Runs until a path is usable or the user gives up. The last path goes back into the dialog,
    // so a refused choice can be edited instead of entered again.
    for (;;) {
        const std::optional<RenderFileDialogChoice> choice =
            m_chooser.Etc_SelectRenderSaveFile(&m_p.window, path, RenderAfterOutput);
        if (!choice || choice->path.isEmpty())
            return;
        path = choice->path;
        // Stored even if the path is refused below, so the next round and the next command start
        // with the same switch.
        RenderAfterOutput = choice->renderNow;
        const OutputTarget target = outputTargetState(path);
        if (target == OutputTarget::Missing)
            break;
        if (target == OutputTarget::ReadOnly) {
            m_p.messages.show(messageTitle(), readOnlyMessage(path), MessagePresenter::Icon::Warning,
                              MessagePresenter::Buttons::RetryCancel);
            continue;
        }
        // Any answer but Yes leads back to the file dialog, and No is the default, so a hasty
        // Enter overwrites nothing.
        if (m_p.messages.show(QStringLiteral("確認"), QStringLiteral("同名ファイルが存在します。上書きしますか？"),
                              MessagePresenter::Icon::Warning, MessagePresenter::Buttons::YesNoDefaultNo)
            == MessagePresenter::Answer::Yes)
            break;
    }
    if (!writeSnapshot(path))
        return;
    if (RenderAfterOutput)
        runRenderer(path, renderSize);
    else
        m_p.program.ShowStatusMessage(QStringLiteral("レンダリングファイル出力を終了しました"));
}

bool HighQualityImage::writeSnapshot(const QString &path)
{
    const QSize pane = paneSize();
    int answer = -1;
    {
        // The braces limit the hourglass to the export, so the error message below appears with
        // the normal pointer.
        const WaitPointer wait;
        m_p.program.ShowStatusMessage(QStringLiteral("レンダリングファイル作成準備中．．．しばらくお待ち下さい"));
        // The snapshot is made for the pane's size even if the user chose another; the chosen size
        // reaches the renderer only through -w and -h.
        answer = Qvi_RaytraceFileOut(m_p.state.g_CurrentLevel, path, pane.width(), pane.height());
    }
    if (answer == 0)
        return true;
    m_p.program.ShowStatusMessage(QString());
    showMessage(QStringLiteral("レンダリングファイル「") + QDir::toNativeSeparators(path)
                + QStringLiteral("」を作成できませんでした。"));
    return false;
}

bool HighQualityImage::runRenderer(const QString &file, QSize size)
{
    m_p.program.ShowStatusMessage(QStringLiteral("レンダリング結果を表示します"));
    const QFileInfo program(m_renderer);
    bool ran = false;
    // Checked before the window is touched: without a usable renderer the window stays as it is
    // and only the message appears.
    if (program.isFile() && program.isExecutable()) {
        const Qt::WindowStates before = m_p.window.windowState();
        // Only the active flag is dropped. A maximised window keeps that flag while minimised.
        m_p.window.setWindowState((before & ~Qt::WindowActive) | Qt::WindowMinimized);
        callHook(playStartSound);
        // The arguments are separate list items. For 800 by 600 they are the file, -w, 800, -h,
        // 600.
        ran = RunAndWait(program.absoluteFilePath(),
                         {file, QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"),
                          QString::number(size.height())},
                         program.absolutePath());
        // Restored before the result is looked at, so a failure message does not meet a minimised
        // window.
        m_p.window.setWindowState(before);
    }
    if (!ran) {
        m_p.program.ShowStatusMessage(QString());
        showMessage(QStringLiteral("レンダリングプログラム「") + QDir::toNativeSeparators(m_renderer)
                    + QStringLiteral("」を起動できませんでした。"));
        return false;
    }
    m_p.program.ShowStatusMessage(QStringLiteral("レンダリングを終了しました"));
    return true;
}

} // namespace sora
