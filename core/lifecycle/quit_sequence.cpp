/*
 * Shuts the program down in a fixed order, running each stage through step(), which turns an
 * exception into a log line and a cleared m_allStepsRan so that the later stages still run.
 * Settings are stored first, while the window and palettes can still be read through the hooks;
 * then the engine, the services and the hand-over channel close. The clean-end mark depends on the
 * shared flag, so it is written after those stages and before the lock is released. m_done lets
 * the sequence run only once.
 */
#include "core/lifecycle/quit_sequence.h"

#include "core/services/asset_locator.h"
#include "core/settings/environment_settings.h"
#include "core/lifecycle/instance_handover.h"
#include "core/start/main_window_hooks.h"
#include "core/settings/palette_settings.h"
#include "core/start/program_context.h"
#include "core/services/progress_message.h"
#include "core/lifecycle/quit_sequence_hooks.h"
#include "core/settings/registry_key.h"
#include "qvi.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace sora {

namespace {

const QString kRule = QString(47, u'-');

/// Percent of `part` in `whole`, rounded half to even.
int percentOf(int part, int whole) { return int(std::nearbyint(double(part) / whole * 100.0)); }

bool startDetached(const FollowOnProgram &next)
{
    return QProcess::startDetached(next.program, next.arguments);
}

// Only asks the loop to return, so the caller still finishes its own code; without an application
// object there is no loop to leave.
void leaveEventLoop()
{
    if (QCoreApplication::instance())
        QCoreApplication::exit(0);
}

} // namespace

QuitSequence::QuitSequence(ProgramContext &context, MainWindowHooks &window, QuitSequenceHooks &hooks)
    : m_c(context)
    , m_window(window)
    , m_hooks(hooks)
    , m_start(startDetached)
    , m_end(leaveEventLoop)
{
}

QString QuitSequence::closingSoundName(const QDate &date)
{
    // 30 December 1899 is day 0 and 1 January 1900 is day 2, so both give close1.wav. An odd day
    // before the start leaves -1, which is not 0 and still gives close2.wav.
    const qint64 day = QDate(1899, 12, 30).daysTo(date);
    return day % 2 == 0 ? QStringLiteral("close1.wav") : QStringLiteral("close2.wav");
}

void QuitSequence::log(const QString &line) const { m_c.WriteOperationLog(line); }

// Only an exception counts as a failure, so an action that gets an error code must throw to have
// it counted. With an empty doneLine success is silent, but a failure is still logged.
void QuitSequence::step(const QString &doneLine, const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        // Nothing sets this back to true: one failed step withholds the clean-end mark for the
        // whole run.
        m_allStepsRan = false;
        log(doneLine + QStringLiteral(" 失敗：") + QString::fromLocal8Bit(e.what()));
        return;
    } catch (...) {
        m_allStepsRan = false;
        log(doneLine + QStringLiteral(" 失敗"));
        return;
    }
    if (!doneLine.isEmpty())
        log(doneLine);
}

void QuitSequence::storeEnvironment()
{
    RegistryKey environment(QLatin1String(env::Key));
    // Window placement, in pixels; a minimised window stores its normal place.
    const int state = m_hooks.windowState();
    const QRect rect = state == 1 ? m_hooks.normalWindowRect() : m_hooks.windowRect();
    // An invalid rectangle, which is what the hooks answer without a window, leaves the stored
    // placement as it was.
    if (rect.isValid()) {
        environment.writeInt(QLatin1String(env::MainWindowTop.name), rect.top());
        environment.writeInt(QLatin1String(env::MainWindowLeft.name), rect.left());
        environment.writeInt(QLatin1String(env::MainWindowWidth.name), rect.width());
        environment.writeInt(QLatin1String(env::MainWindowHeight.name), rect.height());
        // A minimised window is stored as normal (0), matching the normal rectangle chosen above;
        // 0 and 2 are stored unchanged.
        environment.writeInt(QLatin1String(env::WindowState.name), state == 1 ? 0 : state);
    }
    // The split cross only when it moved by more than one percentage point.
    if (const std::optional<SplitCross> split = m_hooks.splitCross(); split && split->width > 0 && split->height > 0) {
        const auto storeIfMoved = [&](const IntSetting &decl, int value) {
            const std::optional<int> stored = environment.readInt(QLatin1String(decl.name));
            // The tolerance absorbs rounding. A cross at 333 of 800 is 41.625, so 42 percent: a
            // stored 41 stays, a stored 40 is replaced. A missing value is written in any case.
            if (!stored || std::abs(value - *stored) > 1)
                environment.writeInt(QLatin1String(decl.name), value);
        };
        storeIfMoved(env::SplitCrossX, percentOf(split->crossX, split->width));
        storeIfMoved(env::SplitCrossY, percentOf(split->crossY, split->height));
    }
    environment.writeInt(QLatin1String(env::SplitMode.name), m_c.environment.g_PaneLayout);
    m_window.Mai_RegistPerseSize(environment.handle());
    environment.writeInt(QLatin1String(env::PartsDispMode.name), m_c.environment.g_PartsDispMode);
    environment.writeInt(QLatin1String(env::LinkWithNavi1.name), m_c.environment.g_LinkWithNavi[0]);
    environment.writeInt(QLatin1String(env::LinkWithNavi2.name), m_c.environment.g_LinkWithNavi[1]);
}

void QuitSequence::storePalette()
{
    const std::optional<PaletteChoices> choices = m_hooks.paletteChoices();
    // Leaves before the key is opened, so the stored choices survive when there are no palettes.
    if (!choices)
        return;
    RegistryKey palette(QLatin1String(pal::Key));
    const auto write = [&palette](const IntSetting &decl, int value) {
        palette.writeInt(QLatin1String(decl.name), value);
    };
    write(pal::DefaultPaletteType, choices->paletteType);
    write(pal::DefaultPaletteColCfg0, choices->colourObject);
    for (int i = 0; i < 4; ++i)
        palette.writeInt(QStringLiteral("DefaultPaletteTexCfg%1").arg(i), choices->texture[std::size_t(i)]);
    write(pal::DefaultPaletteMdlCfg0, choices->partsConfiguration);
    write(pal::DefaultDXFFace, choices->dxfFace);
    write(pal::DefaultDXFPoly, choices->dxfPoly);
    write(pal::DefaultDXFMesh, choices->dxfMesh);
    write(pal::DefaultDXFUnit, choices->dxfUnit);
}

void QuitSequence::Mai_ExecuteQuit(const FollowOnProgram &next, bool orderly)
{
    if (m_done)
        return;
    // Set before the first step, so a call that comes back in from one of the steps, such as the
    // unloading of the window, returns at once.
    m_done = true;
    log(kRule);
    log(QStringLiteral("Mai_ExecuteQuit 開始"));

    step(QString(), [this] { storeEnvironment(); });
    step(QStringLiteral("レジストリ保存 終了"), [this] { storePalette(); });
    step(QStringLiteral("テンポラリファイル削除 終了"), [this] { m_c.tempFolder.remove(); });
    // Must come before Qvi_Terminate, because the engine plays the sound.
    step(QStringLiteral("終了サウンド 終了"), [this] {
        const QString sound = AssetLocator().find(closingSoundName(QDate::currentDate()));
        if (m_c.start.g_SoundEnabled && !sound.isEmpty())
            Qvi_PlaySound(sound, 1);
    });
    step(QString(), [this, &next] {
        // A program started next may still want the progress window.
        if (next.isEmpty() && m_c.start.g_BridgeMessageActive && m_c.g_BridgeMessage())
            m_c.g_BridgeMessage()->Exit();
    });
    step(QStringLiteral("Qvi_Terminate 終了"), [] { Qvi_Terminate(); });
    step(QStringLiteral("Qvi_TerminateDraw 終了"), [] { Qvi_TerminateDraw(); });
    // The log lines below still go through the context, so releasing the services must leave
    // WriteOperationLog usable.
    step(QStringLiteral("サービス解放 終了"), [this] { m_c.releaseServices(); });
    step(QStringLiteral("ファイル受け渡し終了"), [this] {
        if (m_handover)
            m_handover->close();
    });

    if (orderly && m_allStepsRan) {
        step(QStringLiteral("正常終了記録 終了"), [this] {
            RegistryKey environment(QLatin1String(env::Key));
            // writeInt reports failure by its result; throwing hands it to step(), which logs it,
            // and m_markedClean stays false.
            if (environment.writeInt(QLatin1String(env::SystemAbend.name), 0) != 0)
                throw std::runtime_error("SystemAbend not written");
            m_markedClean = true;
        });
    }
    step(QStringLiteral("二重起動ロック解除 終了"), [] { Qvi_ReleaseSynchroObject(); });
    if (!next.isEmpty()) {
        step(QStringLiteral("他アプリ実行 終了"), [this, &next] {
            // A failed start is logged without throwing, and the window is taken down all the
            // same.
            if (!m_start(next))
                log(QStringLiteral("他アプリ実行失敗：") + next.program);
        });
    }
    step(QString(), [this] { m_hooks.Mai_RemoveRuntimeControls(); });
    step(QStringLiteral("フォーム解放 終了"), [this] { m_hooks.unloadMainWindow(); });
    log(QStringLiteral("Mai_ExecuteQuit 終了"));
    log(kRule);
    // With an empty function from setEndProgram the sequence simply returns to its caller.
    if (m_end)
        m_end();
}

} // namespace sora
