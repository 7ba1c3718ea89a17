#pragma once
// The main window's initialisation against a settings folder of the test's
// own, with recording stand-ins for the window, the other subsystems and the
// drawing panes. Temp and state folders are redirected into the test folder.

#include "settings_fixture.h"

#include "core/start/environment_values.h"
#include "core/start/main_initialisation.h"
#include "core/start/main_window_hooks.h"
#include "core/basics/operation_log.h"
#include "core/settings/qv_regist_class.h"
#include "core/start/subsystem_hooks.h"
#include "core/start/temp_folder.h"
#include "core/start/working_state.h"

#include <QStringList>

#include <memory>
#include <vector>

/// A drawing pane that only counts the redraws the engine asks for.
class CountingPane : public qv::DrawTarget {
public:
    void redraw() override { ++redraws; }
    int redraws = 0;
};

class RecordingWindow : public sora::MainWindowHooks {
public:
    void Opn_LoadStatus(int percent, const QString &) override { splash.push_back(percent); }
    QSize paneSize(int pane) const override { return QSize(200 + pane, 100 + pane); }
    void setPerspectiveBackColour(int colour) override { backColour = colour; }
    void applyPaneLayout(int layout) override { layouts.push_back(layout); }
    void markPartsDispMode(int mode) override { partsDispModes.push_back(mode); }
    void centerSplitCross() override { ++centerCrosses; }
    void placeFixedPerspectivePane(int w, int h, int, int) override { fixedPane = QSize(w, h); }
    void Mai_RegistPerseSize(int handle) override
    {
        // As the pane layout does: the present size into the open key.
        Qvi_RegSetValueLong(handle, QStringLiteral("PerseWidth"), 640);
        Qvi_RegSetValueLong(handle, QStringLiteral("PerseHeight"), 480);
        ++perseSizeWrites;
    }
    void markPerspectiveAxis(int previous) override { perspectiveAxisUnmarked.push_back(previous); }
    void unmarkViewModes(int zoom, int ortho, int persp) override { unmarkedViewModes.push_back({zoom, ortho, persp}); }
    int programState() const override { return state; }
    void SetProgramState(int s) override
    {
        state = s;
        programStates.push_back(s);
    }
    void ShowStatusMessage(const QString &text) override { statusTexts.append(text); }
    void setMenuCaption(const QString &menu, const QString &caption) override
    {
        captions.append(menu + u'=' + caption);
    }

    std::vector<int> splash;
    int backColour = -1;
    std::vector<int> layouts;
    std::vector<int> partsDispModes;
    int centerCrosses = 0;
    QSize fixedPane;
    int perseSizeWrites = 0;
    std::vector<int> perspectiveAxisUnmarked;
    std::vector<std::vector<int>> unmarkedViewModes;
    int state = 0;
    std::vector<int> programStates;
    QStringList statusTexts;
    QStringList captions;
};

class RecordingSubsystems : public sora::SubsystemHooks {
public:
    void Mdl_InitCreate() override { calls.append(QStringLiteral("Mdl_InitCreate")); }
    void Mdl_SetDefaultDialogPos() override { calls.append(QStringLiteral("Mdl_SetDefaultDialogPos")); }
    void Viw_FillViewList() override { calls.append(QStringLiteral("Viw_FillViewList")); }
    void SetStepThreshold(float t) override { thresholds.push_back(t); }
    void setWalkingSpeed(int speed) override { walkingSpeed = speed; }
    void Mai_ReadJoystickSettings() override { calls.append(QStringLiteral("Mai_ReadJoystickSettings")); }
    void ClearFloorTabs() override { calls.append(QStringLiteral("ClearFloorTabs")); }
    void InitWizardMenuFlags() override { calls.append(QStringLiteral("InitWizardMenuFlags")); }

    QStringList calls;
    std::vector<float> thresholds;
    int walkingSpeed = 0;
};

class InitialisationTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_savedTmp = qgetenv("TMPDIR");
        m_savedState = qgetenv("XDG_STATE_HOME");
        qputenv("TMPDIR", tempParent().toUtf8());
        qputenv("XDG_STATE_HOME", stateHome().toUtf8());
        QDir().mkpath(tempParent());
        startProgram();
    }

    void TearDown() override
    {
        Qvi_TerminateDraw(); // the panes go with the program
        program.reset();
        restoreEnv("TMPDIR", m_savedTmp);
        restoreEnv("XDG_STATE_HOME", m_savedState);
        SettingsTest::TearDown();
    }

    QString tempParent() const { return folder() + QStringLiteral("/tmp"); }
    QString stateHome() const { return folder() + QStringLiteral("/state"); }
    QString logPath() const { return folder() + QStringLiteral("/zelv.log"); }

    /// Everything a run of the program holds, fresh as at a new start.
    struct Program {
        explicit Program(const QString &logFile) : log(logFile) {}
        sora::QvRegistClass regist;
        sora::EnvironmentValues environment;
        sora::WorkingState state;
        sora::TempFolder tempFolder;
        sora::OperationLog log;
        RecordingWindow window;
        RecordingSubsystems subsystems;
        std::array<CountingPane, 4> panes;

        sora::PaneTargets paneTargets() { return {&panes[0], &panes[1], &panes[2], &panes[3]}; }
        sora::MainInitialisation initialisation()
        {
            return sora::MainInitialisation({regist, environment, state, tempFolder, &log, window, subsystems},
                                            paneTargets());
        }
    };

    /// A new run: the store is read again from disk, the engine is fresh and
    /// the settings object takes the product code.
    void startProgram()
    {
        program.reset();
        qv::engine().reset();
        reloadStore();
        program = std::make_unique<Program>(logPath());
        program->log.start();
        program->regist.setProductCode(sora::QvRegistClass::SoraberutaProductCode);
    }

    /// Mai_Initialize with `flag` on the present run.
    sora::InitResult initialise(int flag) { return program->initialisation().Mai_Initialize(flag); }

    /// Lines of the operation log after its four header lines.
    QStringList logLines() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (QString &line : lines) {
            if (line.endsWith(u'\r'))
                line.chop(1);
        }
        return lines.mid(4);
    }

    /// Every value of the user's "Environment" as "name=value".
    static QStringList environmentSnapshot()
    {
        QStringList out;
        const sora::RegistryKey key(QStringLiteral("Environment"));
        QString name, data;
        for (int i = 0; Qvi_RegEnumValueString(key.handle(), i, name, data) == 0; ++i)
            out.append(name + u'=' + data);
        return out;
    }

    std::unique_ptr<Program> program;

private:
    static void restoreEnv(const char *name, const QByteArray &saved)
    {
        if (saved.isNull())
            qunsetenv(name);
        else
            qputenv(name, saved);
    }
    QByteArray m_savedTmp;
    QByteArray m_savedState;
};
