#pragma once
// The Quit command (QuitMenu_Click) and the window's close request
// (Form_QueryUnload): the questions before the program ends (the document
// commands' QuitQuestion asks them and saves), the values cleared and stored
// on the way out, then the quit sequence.

#include <functional>

namespace sora {

class QuitSequence;

class QuitCommand {
public:
    /// What the command asks of other parts of the program; an empty
    /// function is skipped, except mayQuit: without it nothing quits.
    struct Hooks {
        /// The questions before the end, with the save they may ask for
        /// (QuitQuestion::mayQuit): true when the program may quit now.
        std::function<bool()> mayQuit;
        /// Whether the File menu is enabled (a disabled one refuses the close).
        std::function<bool()> fileMenuEnabled;
        /// WriteExchangeInfo in mode 0: clears the hand-over values.
        std::function<void()> clearExchangeInfo;
        /// Stores the custom walk row (SetWlakParamCustom with row 5 of the walk table).
        std::function<void()> storeCustomWalkRow;
    };

    /// UnloadMode values of Form_QueryUnload.
    enum UnloadMode : int {
        CloseBox = 0,
        ByCode = 1,
        SessionEnding = 2,
        TaskManager = 3,
    };

    /// The sequence must outlive the object.
    QuitCommand(QuitSequence &sequence, Hooks hooks);

    /// The Quit command: the questions (mayQuit); when the program may quit,
    /// the hand-over values are cleared, the custom walk row is stored and the
    /// quit sequence runs. True when it ran.
    bool QuitMenu_Click();

    /// The close request: answers Cancel (true) to keep the window. With the
    /// File menu disabled it is refused without a word; the close box, the
    /// session's end and the task manager run the Quit command instead (the
    /// quit sequence takes the window down itself); a close by code passes.
    bool Form_QueryUnload(int unloadMode);

    /// The end without questions, when nobody can be asked (a termination
    /// signal, a session end that allows no interaction): the hand-over
    /// values are cleared, the custom walk row is stored and the quit
    /// sequence runs; `orderly` false leaves the run marked as not ended, so
    /// that the next start offers the copy kept for recovery.
    void endWithoutQuestions(bool orderly);

private:
    QuitSequence &m_sequence;
    Hooks m_hooks;
};

} // namespace sora
