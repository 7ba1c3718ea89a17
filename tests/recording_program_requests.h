#pragma once
// A stand-in for the program as a whole: records what a subsystem asks of
// it, answers its questions with values the test sets.

#include "core/start/program_requests.h"
#include "recording_palette_requests.h"
#include "recording_part_requests.h"
#include "recording_timer_requests.h"
#include "recording_view_requests.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <vector>

namespace sora::test {

class RecordingProgramRequests : public ProgramRequests {
public:
    void RefreshPane(int pane) override { panesRefreshed.push_back(pane); }
    void RefreshPanes() override { ++refreshPanes; }
    void RefreshAllPanes() override { ++refreshAllPanes; }
    void RefreshOrthoPanes() override { ++refreshOrthoPanes; }
    void RefreshByChange(int kind) override { changes.push_back(kind); }

    int programState() const override { return state; }
    void SetProgramState(int s) override
    {
        statesSet.push_back(s);
        state = s;
    }

    void RefreshProgramState() override { ++stateRefreshes; }

    void ShowStatusMessage(const QString &text) override { statusMessages << text; }
    void ShowCommandHelp(const QString &key) override { commandHelp << key; }

    void Prt_Deselect() override
    {
        ++deselected;
        if (onDeselect)
            onDeselect();
    }
    void markDocumentModified() override { ++modified; }

    bool partsWindowShown() const override { return partsWindow; }
    bool wallOpeningMode() const override { return wallOpening; }

    void repaintOverlays(int pane) override { overlaysRepainted.push_back(pane); }
    void stopDeferredRedraw(int pane) override { deferredRedrawsStopped.push_back(pane); }
    void setPointer(const QString &cursorFile) override { pointers << cursorFile; }
    void Mai_PrintGridInterval() override { ++gridIntervalPrints; }
    void Mai_PrintBaseSize() override { ++baseSizePrints; }
    bool saveTemporaryCopy(const QString &path) override
    {
        temporaryCopies << path;
        return onSaveTemporaryCopy && onSaveTemporaryCopy(path);
    }
    void raisePartsWindow() override { ++partsWindowRaises; }
    void setPartsWindowPos(int placement) override { partsWindowPlacements.push_back(placement); }
    void bringToFront() override { ++broughtToFront; }
    void focusMainWindow() override { ++mainWindowFocused; }
    void minimiseMainWindow() override { ++minimised; }
    void setMainWindowEnabled(bool enabled) override { mainWindowEnabled.push_back(enabled); }
    void setBusyCursor(bool busy) override { busyCursor.push_back(busy); }
    void Form_Resize() override { ++formResizes; }
    void openWebPage(const QUrl &page) override { webPages << page; }
    bool soundEnabled() const override { return sounds; }
    void playSound(const QString &relPath) override { soundsPlayed << relPath; }
    bool selectProgramFile(QString &path) override { return onSelectProgramFile && onSelectProgramFile(path); }

    ViewRequests &views() override { return viewRequests; }
    PaletteRequests &palette() override { return paletteRequests; }
    PartRequests &parts() override { return partRequests; }
    TimerRequests &timer() override { return timerRequests; }

    // What was asked.
    std::vector<int> panesRefreshed; ///< RefreshPane, in order
    int refreshPanes = 0;
    int refreshAllPanes = 0;
    int refreshOrthoPanes = 0;
    std::vector<int> changes; ///< RefreshByChange kinds, in order
    std::vector<int> statesSet;
    int stateRefreshes = 0; ///< RefreshProgramState, apart from statesSet
    QStringList statusMessages;
    QStringList commandHelp;
    int deselected = 0;
    int modified = 0;
    std::vector<int> overlaysRepainted;      ///< repaintOverlays, in order
    std::vector<int> deferredRedrawsStopped; ///< stopDeferredRedraw, in order
    QStringList pointers;                    ///< setPointer, in order
    int gridIntervalPrints = 0;
    int baseSizePrints = 0;
    QStringList temporaryCopies; ///< saveTemporaryCopy's paths
    int partsWindowRaises = 0;
    std::vector<int> partsWindowPlacements; ///< setPartsWindowPos, in order
    int broughtToFront = 0;
    int mainWindowFocused = 0;
    int minimised = 0;
    std::vector<bool> mainWindowEnabled; ///< setMainWindowEnabled, in order
    std::vector<bool> busyCursor;        ///< setBusyCursor, in order
    QList<QUrl> webPages;
    int formResizes = 0;     ///< Form_Resize
    QStringList soundsPlayed; ///< playSound's files, in order

    // What it answers.
    int state = 0;
    bool partsWindow = false;
    bool wallOpening = false;
    bool sounds = false; ///< soundEnabled

    // What the owners of the other subsystems were asked.
    RecordingViewRequests viewRequests;
    RecordingPaletteRequests paletteRequests;
    RecordingPartRequests partRequests;
    RecordingTimerRequests timerRequests;

    /// Run at each deselection, for tests whose selection lives elsewhere.
    std::function<void()> onDeselect;
    /// Writes the temporary copy; none: the copy fails.
    std::function<bool(const QString &path)> onSaveTemporaryCopy;
    /// The user's choice of a program file; none: cancelled.
    std::function<bool(QString &path)> onSelectProgramFile;
};

} // namespace sora::test
