#pragma once
// RunLinkedFile: opens one file linked to a part, for the linked-files
// dialog's 確認 and for a click on the part in the walk-through.
//
// A program (".exe" or ".EXE" by name) is started as it is. Otherwise the
// program the table "RunObject" names for the extension opens the file;
// failing that, a file the MIME database takes for a program is started,
// and any other file goes to the desktop's handler for its type. Whatever
// fails to start is reported.
//
// The file comes from a document, which may come from anywhere: no program
// is started, the file itself or the table's, before the user has agreed.
// A Yes holds for that document and program for the rest of the run.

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
    static const QString &title();

private:
    /// Asks before `program` runs, unless the user agreed for this document already.
    bool mayRun(const QString &program, const QString &file, QWidget *owner);
    void report(QWidget *owner);

    const WorkingState &m_state;
    LinkedFileDesktop &m_desktop;
    /// (document, program) pairs the user agreed to.
    QSet<std::pair<QString, QString>> m_agreed;
};

} // namespace sora
