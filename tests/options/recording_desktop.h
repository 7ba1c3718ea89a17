#pragma once
// The desktop as the linked-file runner sees it, for tests: it records what it
// was asked to start, open, ask and tell, and answers from a script.

#include "options/linked_file_desktop.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <vector>

class RecordingDesktop : public sora::LinkedFileDesktop {
public:
    struct Start {
        QString program;
        QStringList arguments;
        bool operator==(const Start &) const = default;
    };
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        started.push_back({program, arguments});
        return startSucceeds;
    }
    bool openWithDesktop(const QUrl &file) override
    {
        opened.push_back(file.toLocalFile());
        return openSucceeds;
    }
    bool ask(QWidget *, const QString &title, const QString &question) override
    {
        questions.push_back(question);
        questionTitles.push_back(title);
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void tell(QWidget *, const QString &title, const QString &text) override { told.push_back(title + u'|' + text); }

    bool startSucceeds = true;
    bool openSucceeds = true;
    std::deque<bool> answers; ///< true Yes, false No; No once they run out
    std::vector<Start> started;
    QStringList opened;
    QStringList questions, questionTitles, told;
};
