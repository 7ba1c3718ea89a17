#pragma once
// Delete on the hierarchy window's selected node: a part or a shape leaves
// the scene in a way that Undo can reverse (undo kind 15, TreeDeleteUndo), a
// texture is taken off its shape or face, and a walk path is deleted after
// the user agreed. The scene's root is never deleted.

#include <QString>

#include <functional>

class QTreeWidgetItem;

namespace sora {

class PartsTreeMaintenance;
struct PartsTreeContext;

class TreeDelete {
public:
    /// Asks an OK/Cancel question; true for OK.
    using Question = std::function<bool(const QString &text)>;

    TreeDelete(const PartsTreeContext &context, PartsTreeMaintenance &maintenance, Question ask);

    /// DeleteMenu_Click: deletes what the selected node stands for, then
    /// refreshes the group's shape nodes, the menus and the panes.
    void DeleteMenu_Click();
    /// Qvb_Delete: takes the selected part with everything below it out of
    /// the scene. When it held the current level, the level moves to its
    /// parent and Undo brings the old level back.
    void Qvb_Delete();

    /// The question before a walk path is deleted.
    static QString walkPathQuestion();

private:
    /// Each answers the key of the node that takes the selection afterwards.
    QString deleteShape(QTreeWidgetItem *node);
    QString deleteTexture(QTreeWidgetItem *node);
    /// Empty also when the user said no: then nothing is done.
    QString deleteWalkPath(QTreeWidgetItem *node, bool &cancelled);
    /// The next holder of a group whose first holder was deleted shows the
    /// group as its own.
    void handOverGroup(int group, int holder);

    const PartsTreeContext &c;
    PartsTreeMaintenance &m_maintenance;
    Question m_ask;
};

} // namespace sora
