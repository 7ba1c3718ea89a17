#pragma once
// The program-state switch over the real menu tree on a plain window, with
// inputs the test sets and hooks that record what the switch asked of them.

#include "core/start/program_context.h"
#include "engine.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/menus/main_menu_table.h"
#include "frame/menus/main_menus.h"
#include "frame/state/program_state.h"
#include "frame/state/program_state_hooks.h"
#include "frame/state/program_state_inputs.h"
#include "qvi.h"

#include <QMainWindow>
#include <QMap>
#include <QMenuBar>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

/// The text of a UTF-8 literal: the menus' ids and captions hold Japanese.
inline QString str(const char *utf8) { return QString::fromUtf8(utf8); }

/// Inputs the test sets field by field; the engine-backed ones answer from
/// fields too, so that wizards' parts can be arranged without a document.
class FakeInputs : public sora::ProgramStateInputs {
public:
    bool partsWindow = false;
    int layerMode = 0;
    QList<int> partsWithShapes;
    int paths = 0;
    bool navigation = false;
    int palette = 0;
    int paletteTab = 0;
    bool fileBrowser = false;
    int wizard = 0;
    QMap<int, int> wizardParts; ///< wizard id -> parts
    bool knownWizardPart = false;
    int measureClicks = 0;
    int measurePane = 0;

    bool partsWindowShown() const override { return partsWindow; }
    int partsLayerMode() const override { return layerMode; }
    bool partHasShapes(int part) const override { return partsWithShapes.contains(part); }
    int walkPathCount() const override { return paths; }
    bool navigationPanelShown() const override { return navigation; }
    int paletteType() const override { return palette; }
    int paletteTabPosition() const override { return paletteTab; }
    bool fileBrowserShown() const override { return fileBrowser; }
    int wizardId() const override { return wizard; }
    int wizardPartsCount(int id) const override { return id > 0 ? wizardParts.value(id, 0) : 0; }
    int allWizardPartsCount() const override
    {
        int all = 0;
        for (int n : wizardParts)
            all += n;
        return all;
    }
    bool hasKnownWizardPart() const override { return knownWizardPart; }
    int measureClickCount() const override { return measureClicks; }
    int measureClickPane() const override { return measurePane; }
};

/// Records the calls of the procedures (in order) and the last value given to
/// each run-time control.
class RecordingHooks : public sora::ProgramStateHooks {
public:
    explicit RecordingHooks(const sora::WorkingState &state) : m_state(state) {}

    QStringList calls;                       ///< "Name(args)" of the procedures, in order
    QMap<QString, bool> controlEnabled;      ///< last value per control
    QMap<QString, bool> controlVisible;
    QMap<QString, QString> controlPicture;
    QList<int> controlEventsDuringItemState; ///< g_ControlEventsEnabled inside setToolBarItemState
    std::function<void(int, bool &)> perState;

    void ApplyPerStateChanges(int state, bool &tileFlag) override
    {
        calls << QStringLiteral("ApplyPerStateChanges(%1)").arg(state);
        if (perState)
            perState(state, tileFlag);
    }
    void MarkCreateMenuEntry(int shapeType) override { calls << QStringLiteral("MarkCreateMenuEntry(%1)").arg(shapeType); }
    void EnablePaneOutputMenus() override { calls << QStringLiteral("EnablePaneOutputMenus()"); }
    void SyncToolButton(int bar, int item, bool enabled) override
    {
        calls << QStringLiteral("SyncToolButton(%1,%2,%3)").arg(bar).arg(item).arg(enabled);
    }
    void ShowEditMenus(bool shown) override { calls << QStringLiteral("ShowEditMenus(%1)").arg(shown); }
    void SyncToolBars(int state) override { calls << QStringLiteral("SyncToolBars(%1)").arg(state); }
    void setToolBarItemState(int bar, int item, int displayState) override
    {
        calls << QStringLiteral("setToolBarItemState(%1,%2,%3)").arg(bar).arg(item).arg(displayState);
        controlEventsDuringItemState << m_state.g_ControlEventsEnabled;
    }
    void UpdateStatusPanels(int state) override { calls << QStringLiteral("UpdateStatusPanels(%1)").arg(state); }
    void AutoSave() override { calls << QStringLiteral("AutoSave()"); }
    void SetTileSliderEnabled(bool enabled) override { calls << QStringLiteral("SetTileSliderEnabled(%1)").arg(enabled); }
    void Mai_SetVuzireMenuEnabled(bool enabled) override
    {
        calls << QStringLiteral("Mai_SetVuzireMenuEnabled(%1)").arg(enabled);
    }
    void eraseMeasureLine(int pane) override { calls << QStringLiteral("eraseMeasureLine(%1)").arg(pane); }
    void setControlEnabled(const QString &control, bool enabled) override { controlEnabled[control] = enabled; }
    void setControlVisible(const QString &control, bool visible) override { controlVisible[control] = visible; }
    void setControlPicture(const QString &control, const QString &asset) override { controlPicture[control] = asset; }

    /// The calls whose name starts with `prefix`.
    QStringList callsOf(const QString &prefix) const
    {
        QStringList found;
        for (const QString &c : calls)
            if (c.startsWith(prefix))
                found << c;
        return found;
    }

private:
    const sora::WorkingState &m_state;
};

class StateSwitchTest : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        auto inputsOwned = std::make_unique<FakeInputs>();
        auto hooksOwned = std::make_unique<RecordingHooks>(context.state);
        inputs = inputsOwned.get();
        hooks = hooksOwned.get();
        stateSwitch.setInputs(std::move(inputsOwned));
        stateSwitch.setHooks(std::move(hooksOwned));
        // These tests look at the base setting and the closing steps; the
        // per-state changes have their own tests.
        stateSwitch.setOwnPerStateChanges(false);
        // The values the start-up leaves before the first call.
        context.g_ProgramState = 0;
        context.state.g_OrthoViewMode = 1;
        context.state.g_PerspectiveViewMode = 8;
        context.state.g_ZoomMode = 0;
        context.state.g_ToolBarSyncEnabled = -1;
        context.g_WalkCtl.WalkingSpeed = -700;
    }

    sora::Command *command(const QString &id) const
    {
        sora::Command *c = registry.find(id);
        EXPECT_NE(c, nullptr) << qPrintable(id);
        return c;
    }
    bool enabled(const QString &id) const { return command(id) && command(id)->isEnabled(); }
    bool checked(const QString &id) const { return command(id) && command(id)->isChecked(); }
    bool visible(const QString &id) const { return command(id) && command(id)->isVisible(); }
    QString caption(const QString &id) const { return command(id) ? command(id)->caption() : QString(); }

    /// Every mark and caption of every command, the run-time controls as the
    /// hooks last set them, the caption of the window and the state.
    QStringList snapshot() const
    {
        QStringList lines;
        for (const sora::Command *c : registry.commands())
            lines << QStringLiteral("%1 e%2 c%3 v%4 %5")
                         .arg(c->id())
                         .arg(c->isEnabled())
                         .arg(c->isChecked())
                         .arg(c->isVisible())
                         .arg(c->caption());
        for (auto i = hooks->controlEnabled.cbegin(); i != hooks->controlEnabled.cend(); ++i)
            lines << QStringLiteral("%1 enabled %2").arg(i.key()).arg(i.value());
        for (auto i = hooks->controlVisible.cbegin(); i != hooks->controlVisible.cend(); ++i)
            lines << QStringLiteral("%1 visible %2").arg(i.key()).arg(i.value());
        for (auto i = hooks->controlPicture.cbegin(); i != hooks->controlPicture.cend(); ++i)
            lines << QStringLiteral("%1 picture %2").arg(i.key(), i.value());
        lines << host.windowTitle() << QString::number(context.g_ProgramState);
        return lines;
    }

    sora::ProgramContext context;
    QMainWindow host;
    sora::CommandRegistry registry;
    sora::MainMenus menus{sora::mainMenuTable(), registry, host.menuBar()};
    sora::ProgramStateSwitch stateSwitch{context, registry, host};
    FakeInputs *inputs = nullptr;
    RecordingHooks *hooks = nullptr;
};
