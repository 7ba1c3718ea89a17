#pragma once
// The program's command line: an optional option and a start file.
//
// An option is an argument of its own made of "/" and one of the letters W,
// V, U, A, M (either case, kept as given). Every other argument is the start
// file: a document (".qrm", ".v3i"), a script (".qrs") or, after /U, the
// number of the wizard to start. An absolute path such as "/usr/x.qrm" is a
// file, never an option.
//
//   /W file   walk-through start with that document (without a file: the
//             open command runs)
//   /V file   viewer start (without a file: the open command runs)
//   /U n      start wizard n with the main window hidden
//   /A        after a script start, fit the views to the whole model
//   /M        with floor-plan wizard parts, start the navigation

#include <QString>
#include <QStringList>

namespace sora {

/// A command line split into its option and its start file.
struct CommandLine {
    QString option;        ///< "/" and the option letter, or empty
    QString file;          ///< the start file or wizard number, or empty
    int fileArguments = 0; ///< arguments that made up the file (more than one is refused)

    bool isEmpty() const { return option.isEmpty() && file.isEmpty(); }
    friend bool operator==(const CommandLine &, const CommandLine &) = default;
};

/// True when the argument is an option: "/" and one of W V U A M, either case.
bool IsStartOption(const QString &argument);

/// Splits the program's arguments (without the program's own name). The
/// first option argument is the option; later ones are ignored. The other
/// non-empty arguments form the file (joined by a blank when there are
/// several, which the start then refuses).
CommandLine SplitCommandLine(const QStringList &arguments);

/// Splits a one-line command line handed over by the launcher or a wizard
/// through the settings: an option is recognised at its start only ("/W"
/// followed by a blank or the end); the rest, with blanks trimmed, is the
/// file. Without an option the whole line is the file. "\" in the file is
/// read as "/".
CommandLine SplitCommandLine(const QString &handOverLine);

/// What a start file is, by its last four characters without regard to case.
enum class StartFileKind {
    None,     ///< no start file
    Script,   ///< ".qrs"
    Document, ///< ".qrm" or ".v3i"
    Invalid,  ///< any other name: refused
};

/// The kind of the start file; None for an empty name.
StartFileKind ClassifyStartFile(const QString &file);

/// Codes of g_StartMode.
enum StartMode : int {
    StartModeNormal = 0,
    StartModeViewer = 1,      ///< /V
    StartModeWalkThrough = 2, ///< /W with a start file
};

/// What the start-up does with a command line.
struct StartRequest {
    CommandLine commandLine;
    bool accepted = true;
    QString refusalTitle;   ///< "起動ファイル" when refused
    QString refusalMessage; ///< "不正なファイル名が渡されました " + file when refused

    int startMode = StartModeNormal;
    StartFileKind startFileKind = StartFileKind::None; ///< None for /U
    bool startWizardPending = false; ///< /U with a wizard number: keep the window hidden
    int wizardNumber = -1;           ///< the wizard to start, -1 for none
    bool fitViewsAfterScript = false; ///< /A
    bool floorPlanNavigation = false; ///< /M
    bool viewerOrWalkOption = false;  ///< /V or /W: the open command runs when no file is loaded
};

/// Checks a split command line and works out the start. Refused: a start
/// file that is not a document or script, several file arguments, and /U
/// with a value that is not a wizard number (0 or more). /U without a
/// number starts normally. The start mode is 2 for /W with a file, 1 for
/// /V, 0 otherwise.
StartRequest EvaluateCommandLine(const CommandLine &commandLine);

/// Title and text of the message that refuses a start file.
QString StartFileRefusalTitle();
QString StartFileRefusalMessage(const QString &file);

} // namespace sora
