#pragma once
// The view module: the current view kept aside around a walk-through, a walk
// play-back, a two-point glide or a movie; the main tool bar's list of views
// (the current view, the seven fixed presets, the registered views); and the
// copy of the current view into the open view dialog after every change.

#include "core/basics/view_pose.h"
#include "core/start/view_requests.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace sora {

/// The entries of the tool bar's view list and their codes (g_ViewListData):
/// entry 0 the current view with its handle, entries 1..7 the presets with
/// codes -1..-7, from entry 8 on the registered views with their handles.
struct ViewListEntries {
    QStringList texts;
    std::vector<int> codes;
};

/// Reads the list from the engine's view store as it is now.
ViewListEntries ReadViewList();

/// What the module asks of the window; an empty member does nothing.
struct ViewModuleHooks {
    /// Shows the list: clears the tool bar's list, adds `entries.texts`,
    /// selects entry 0 when there is one, and keeps the codes for the selection.
    std::function<void(const ViewListEntries &entries)> showViewList;
    /// Selects entry `index` of the tool bar's list without applying it.
    std::function<void(int index)> selectViewListEntry;
    /// Copies the current view into the view dialog that is open (the dialogs' own refresh).
    std::function<void()> refreshViewDialogs;
};

class ViewModule {
public:
    /// `views` (not owned) takes the angle-of-view menu's caption.
    explicit ViewModule(ViewRequests &views, ViewModuleHooks hooks = {}) : m_views(views), m_hooks(std::move(hooks)) {}

    ViewModuleHooks &hooks() { return m_hooks; }

    /// Viw_SaveCurrentView: the current view into the saved view.
    void Viw_SaveCurrentView();
    /// Viw_RestoreCurrentView: the saved view back as the current view, and
    /// the angle-of-view menu's caption from its angle.
    void Viw_RestoreCurrentView();
    /// GetSavedView: the saved eye and direction.
    void GetSavedView(Vector3 &eye, Vector3 &direction) const;
    /// GetSavedFovy: the saved angle of view.
    float GetSavedFovy() const { return m_saved.angle; }
    const ViewPose &savedView() const { return m_saved; }

    /// Viw_FillViewList: rebuilds the tool bar's view list from the engine.
    void Viw_FillViewList();
    /// g_ViewListData: the codes of the list as last filled.
    const std::vector<int> &viewListData() const { return m_listData; }
    /// Selects, without applying it, the list's entry of `code` (a registered
    /// view's handle, or a preset's negative code); the current view's entry
    /// is never chosen this way. False when the list has no such entry.
    bool Viw_SelectViewListCode(int code);

    /// Viw_RefreshViewDialogs: the open view dialog follows the current view.
    void Viw_RefreshViewDialogs();

private:
    ViewRequests &m_views;
    ViewModuleHooks m_hooks;
    ViewPose m_saved;
    std::vector<int> m_listData;
};

} // namespace sora
