#pragma once
// A stand-in for the program as a whole: records what a subsystem asks of
// it, answers its questions with values the test sets.

#include "core/start/program_requests.h"

#include <QStringList>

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

    // What it answers.
    int state = 0;
    bool partsWindow = false;
    bool wallOpening = false;

    /// Run at each deselection, for tests whose selection lives elsewhere.
    std::function<void()> onDeselect;
};

} // namespace sora::test
