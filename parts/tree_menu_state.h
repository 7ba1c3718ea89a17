#pragma once
// Lev_UpdateMenuState: which items of the hierarchy window's menus are
// offered, shown and checked for the tree's selected node, from the kind of
// node, the editing level, the object buffer and the open editors; it also
// shows the selected part's and group's names. Each kind of node sets only
// its own items: every other item keeps what the previous pass left.

#include <QString>

class QLabel;
class QListWidget;

namespace sora {

class PartsTreeMaintenance;
class TreeWindowMenus;
struct PartsTreeContext;

class TreeMenuState {
public:
    /// `partName` is Label2(0), `groupName` Label2(1), `shapeList` List1.
    TreeMenuState(const PartsTreeContext &context, TreeWindowMenus &menus, PartsTreeMaintenance &maintenance,
                  QLabel &partName, QLabel &groupName, QListWidget &shapeList);

    /// Lev_UpdateMenuState. The rules for shapes apply when `shapeFlag` is
    /// non-zero on entry (a shape was cut, copied or deleted, or the shape
    /// list was clicked) or when a shape node or a shape's item is selected;
    /// in the latter case `shapeFlag` becomes 1.
    void Lev_UpdateMenuState(int &shapeFlag);

    /// The no-editor condition: neither the part property dialog nor a shape
    /// property dialog (or the schedule editor) is open.
    bool noEditorOpen() const;

private:
    void shapeSide(const QString &key, int group, int owner, int level);
    void partNode(const QString &key, const QString &text, int part, int owner, int level);
    void groupNode(const QString &text);
    void otherNode(const QString &key, const QString &parentKey, const QString &grandparentKey, int level);

    const PartsTreeContext &c;
    TreeWindowMenus &m;
    PartsTreeMaintenance &m_maintenance;
    QLabel &m_partName;
    QLabel &m_groupName;
    QListWidget &m_shapeList;
};

} // namespace sora
