#pragma once
// The Edit menu's "パーツ配置基準点設定(&G)..." (PartsOriginMenu) and the
// "配置基準位置の設定(&A)..." command (AllocateBaseSet) as the main window
// uses them, and the placement base they share with the drops, the marker in
// the panes and the shape creation: read from the settings once, changed by
// the placement base dialog.

#include "panes/drop_placement.h" // PlacementBase
#include "panes/origin_dialog.h"

class QWidget;

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MessagePresenter;
class ProgramContext;

class OriginSession {
public:
    /// None is owned; all must outlive the object. The two commands are
    /// connected here; `area` is used only when a command runs.
    OriginSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window, MessagePresenter &messages);

    /// PartsOriginMenu_Click: the origin dialog of the selected part, modal.
    void PartsOriginMenu_Click();
    /// AllocateBaseSet_Click: the placement base dialog, modal over `parent`
    /// (the main window when none is given).
    void AllocateBaseSet_Click(QWidget *parent = nullptr);

    /// g_AllocateType, g_AllocateBasePoint, g_AllocateBaseDir as they are now.
    const PlacementBase &placementBase() const { return m_base; }

private:
    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MessagePresenter &m_messages;
    PlacementBase m_base;
    PartOriginHooks m_originHooks;
};

} // namespace sora
