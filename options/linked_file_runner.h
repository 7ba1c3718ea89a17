#pragma once
// RunLinkedFile: opens one file linked to a part, for the linked-files
// dialog's 確認 and for a click on the part in the walk-through.
//
// A program (".exe" or ".EXE" by name) is started as it is. Otherwise the
// command the table "RunObject" holds for the extension opens the file;
// failing that, a file the MIME database takes for a program is started,
// and any other file goes to the desktop's handler for its type. Whatever
// fails to start, or no handler of the desktop takes, is reported.
//
// The file comes from a document, which may come from anywhere: no program
// is started, the file itself, the table's or the one the desktop's handler
// would run, before the user has agreed. Only what the desktop types as a
// document (text, image, audio, video, PDF, office) opens at once. A Yes
// holds for that document and program for the rest of the run.

#include <QObject>
#include <QSet>
#include <QString>

#include <utility>

class QWidget;

namespace sora {

class LinkedFileDesktop;
struct WorkingState;

class LinkedFileRunner {
public:
    /// Neither is owned; both must outlive the runner. The current document
    /// is read from `state` (g_CurrentFilePath) at each run.
    LinkedFileRunner(const WorkingState &state, LinkedFileDesktop &desktop);

    /// Opens `path` (taken trimmed); questions and reports stand above `owner`.
    void RunLinkedFile(const QString &path, QWidget *owner);

    /// The report of a file that could not be opened.
    static QString failureText();
    /// The question before `program` starts: on its own when `file` is
    /// empty (the linked file is the program), else opening `file`.
    static QString questionText(const QString &program, const QString &file);
    /// The question before the desktop's handler opens `file` when the
    /// desktop names no program for it.
    static QString unknownHandlerText(const QString &file);
    static const QString &title();

private:
    /// Asks before `program` runs, unless the user agreed for this document already.
    bool mayRun(const QString &program, const QString &file, QWidget *owner);
    /// Asks `question` about `program`, unless agreed for this document already.
    bool mayRunAsking(const QString &program, const QString &question, QWidget *owner);
    /// Hands `file` to the desktop; a handler's refusal is reported when it comes.
    void openWithDesktop(const QString &file, QWidget *owner);
    void report(QWidget *owner);

    const WorkingState &m_state;
    LinkedFileDesktop &m_desktop;
    /// (document, program) pairs the user agreed to.
    QSet<std::pair<QString, QString>> m_agreed;
    /// The desktop's late answers end with the runner.
    QObject m_answers;
};

} // namespace sora
