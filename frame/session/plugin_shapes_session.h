#pragma once
// The shape plug-ins in the running program: "プラグイン(&P)..." of the
// creation menu runs the plug-in the user picks and makes its script a
// plug-in shape (type 11) in the group of the current level, selected; the
// property command on a plug-in shape runs its plug-in again on the
// recorded parameters and gives the shape the new result.
//
// Each run starts from empty exchange files, so an old script is never
// taken for a new result; a plug-in that fails, crashes or writes a script
// that cannot be read leaves the document as it was and says so.

#include "output/plugin_table.h"

#include <QString>

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MessagePresenter;
class ProgramContext;

class PlugInShapesSession {
public:
    /// "プラグインの実行に失敗しました。"
    static QString runFailedText();
    /// "プラグインの作成したデータを読み込めませんでした。"
    static QString badScriptText();
    /// "このパーツを作成したプラグインがインストールされていないため、編集は行えません。"
    static QString notInstalledText();

    /// None is owned; all must outlive the object. Connects the creation
    /// command and the property command of plug-in shapes.
    PlugInShapesSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                        MessagePresenter &messages);

    PluginTable &table() { return m_table; }

    /// Creates a plug-in shape (the creation command). Ends in state 4.
    void Mai_PluginModelCreate();
    /// Re-edits the selected plug-in shape (the property command).
    void PluginShowPanel();

private:
    enum class RunResult { Script, Nothing, Failed };
    /// What the plug-in opens with: its own defaults (a new shape), or the
    /// parameter file the shape's record was just written to (a re-edit).
    enum class Parameters { Fresh, Recorded };
    /// Runs the plug-in on the work files and says whether a script came back.
    RunResult run(const QString &exePath, Parameters parameters);
    void say(const QString &text);
    void refreshTree();

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MessagePresenter &m_messages;
    PluginTable m_table;
};

} // namespace sora
