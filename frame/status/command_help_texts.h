#pragma once
// The one-line help or result texts that commands put into the status bar's
// message panel, looked up by command key ("Open", "Undo", ...).

#include <QString>

namespace sora {

/// What a few of the texts depend on at the time of the call.
struct CommandHelpState {
    QString productTitle = QStringLiteral("ソラベルタ2004"); ///< named by "Quit"
    int undoKind = 0;                 ///< the undo record's kind, chooses the "Undo" text
    bool shadingModeChecked = false;  ///< ShadingModeMenu's check mark (before the mode flips)
    bool textureModeChecked = false;  ///< TextureModeMenu's check mark (before the mode flips)
};

/// The text for command key `key` (exact, case-sensitive comparison). Empty
/// for a key the table does not have, for "LinkCopy" and for an undo kind
/// without a text: an empty text clears the message panel.
QString CommandHelpText(const QString &key, const CommandHelpState &state);

} // namespace sora
