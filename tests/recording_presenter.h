#pragma once
// Message boxes for tests: they record what they were asked to show and
// answer from a script (No when the script has run out, OK for an OK box).

#include "core/basics/message_presenter.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

/// Message boxes that record what they were asked to show and answer from a script.
class RecordingPresenter : public sora::MessagePresenter {
public:
    struct Shown {
        QString title, text;
        Icon icon;
        Buttons buttons;
    };
    Answer show(const QString &title, const QString &text, Icon icon, Buttons buttons) override
    {
        shown.push_back({title, text, icon, buttons});
        if (passOn)
            return passOn->show(title, text, icon, buttons);
        if (onShow)
            onShow();
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        if (answers.empty())
            return Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<Shown> shown;
    std::deque<Answer> answers;
    /// Runs while each box is up (what the program shows around it).
    std::function<void()> onShow;
    /// When set, each box is recorded and then shown by it (real boxes), whose answer counts.
    sora::MessagePresenter *passOn = nullptr;
};
