/*
 * Keeps one view pose aside and puts it back later, and builds the tool bar's view list as
 * parallel texts and codes. Viw_FillViewList stores the codes it hands to the window, so
 * Viw_SelectViewListCode answers from the last fill, not from the engine's present state.
 */
#include "views/view_module.h"

#include "core/basics/fovy_caption.h"
#include "views/fixed_views.h"

namespace sora {

ViewListEntries ReadViewList()
{
    ViewListEntries list;
    QString name;
    const int current = Qvi_GetViewNameTop(0, name);
    list.texts << name;
    list.codes.push_back(current);
    for (int preset = 1; preset <= ListedFixedViews; ++preset) {
        list.texts << FixedViewText(preset);
        // Negated so that a preset cannot collide with a handle, which the loop below takes only
        // from 0 up.
        list.codes.push_back(-preset);
    }
    for (int handle = Qvi_GetViewNameTop(1, name); handle >= 0; handle = Qvi_GetViewNameNext(1, name)) {
        list.texts << name;
        list.codes.push_back(handle);
    }
    return list;
}

void ViewModule::Viw_SaveCurrentView()
{
    m_saved.readFromEngine(0, 0);
    m_saved.name.clear();
}

void ViewModule::Viw_RestoreCurrentView()
{
    // A copy gets the reserved name, because saving cleared it; m_saved stays unchanged and can be
    // restored again.
    ViewPose pose = m_saved;
    pose.name = CurrentViewName();
    pose.writeToEngine(0, 0);
    m_views.setFovyMenuCaption(FovyMenuCaption(m_saved.angle));
}

void ViewModule::GetSavedView(Vector3 &eye, Vector3 &direction) const
{
    eye = m_saved.eye;
    direction = m_saved.direction;
}

void ViewModule::Viw_FillViewList()
{
    const ViewListEntries list = ReadViewList();
    m_listData = list.codes;
    if (m_hooks.showViewList)
        m_hooks.showViewList(list);
}

bool ViewModule::Viw_SelectViewListCode(int code)
{
    // The search starts past entry 0, the current view. Code -3, for example, is found at index 3.
    for (std::size_t i = 1; i < m_listData.size(); ++i)
        if (m_listData[i] == code) {
            if (m_hooks.selectViewListEntry)
                m_hooks.selectViewListEntry(int(i));
            return true;
        }
    return false;
}

void ViewModule::Viw_RefreshViewDialogs()
{
    if (m_hooks.refreshViewDialogs)
        m_hooks.refreshViewDialogs();
}

} // namespace sora
