#pragma once
// The main window's floor tab strip ("FloorTab") as the layers drive it.
// Strip colour roles: 1 the ground behind the base picture, 2 the text and 4
// the text while disabled, as the strip names them; role 0 has no use in
// this strip and is left out.

#include "parts/floor_tab_control.h"

namespace sora {

class TabStrip;

class FloorTabStripControl : public FloorTabControl {
public:
    /// The strip is not owned and must outlive the object.
    explicit FloorTabStripControl(TabStrip &strip) : m_strip(strip) {}

    void addTab(const QString &caption) override;
    void removeAllTabs() override;
    int tabCount() const override;
    QString tabCaption(int tab) const override;
    QColor tabBackground(int tab) const override;
    void setTabBackground(int tab, const QColor &colour) override;
    void setTabTextColour(int tab, const QColor &colour) override;
    void setStripLook(const FloorStripLook &look) override;
    int selectedTab() const override;
    void selectTab(int tab) override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;

private:
    TabStrip &m_strip;
};

} // namespace sora
