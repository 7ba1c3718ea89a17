#pragma once
// The floor tab strip as the layers see it: tabs with captions and their own
// background and text colours, the strip's colours by role, the selected tab
// and whether the strip takes clicks. The main window's tab strip answers it;
// the layers never reach the widget itself.

#include "parts/floor_names.h"

#include <QColor>
#include <QString>

namespace sora {

class FloorTabControl {
public:
    virtual ~FloorTabControl() = default;

    /// Appends a tab; it does not become the selected one unless it is the first.
    virtual void addTab(const QString &caption) = 0;
    virtual void removeAllTabs() = 0;
    virtual int tabCount() const = 0;
    /// Empty for an unknown tab.
    virtual QString tabCaption(int tab) const = 0;
    /// Invalid for an unknown tab or one without a background of its own.
    virtual QColor tabBackground(int tab) const = 0;
    virtual void setTabBackground(int tab, const QColor &colour) = 0;
    virtual void setTabTextColour(int tab, const QColor &colour) = 0;
    virtual void setStripLook(const FloorStripLook &look) = 0;
    /// -1 when there are no tabs.
    virtual int selectedTab() const = 0;
    /// Selects a tab without raising the strip's click; unknown tabs are ignored.
    virtual void selectTab(int tab) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace sora
