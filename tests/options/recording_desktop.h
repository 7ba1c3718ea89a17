#pragma once
// The desktop as the linked-file runner sees it, for tests: it records what it
// was asked to start, open, ask and tell, and answers from a script.

#include "options/linked_file_desktop.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <ostream>
#include <vector>

class RecordingDesktop : public sora::LinkedFileDesktop {
public:
    struct Start {
        QString program;
        QStringList arguments;
        bool operator==(const Start &) const = default;
        friend void PrintTo(const Start &start, std::ostream *os)
        {
            *os << '"' << start.program.toStdString() << "\" with \"" << start.arguments.join(QStringLiteral("\" \"")).toStdString()
                << '"';
        }
    };
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        started.push_back({program, arguments});
        return startSucceeds;
    }
    /// Answers at once, or later from the event loop when `answerLater`.
    void openWithDesktop(const QUrl &file, QObject *context, std::function<void(bool)> told) override
    {
        opened.push_back(file.toLocalFile());
        if (answerLater)
            QTimer::singleShot(0, context, [told, taken = openSucceeds] { told(taken); });
        else
            told(openSucceeds);
    }
    QString desktopHandler(const QString &file) override
    {
        handlersAsked.push_back(file);
        return handler;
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
    bool answerLater = false;
    QString handler; ///< what the desktop would run for a file that is no document; empty: none named
    std::deque<bool> answers; ///< true Yes, false No; No once they run out
    std::vector<Start> started;
    QStringList opened;
    QStringList questions, questionTitles, told, handlersAsked;
};
