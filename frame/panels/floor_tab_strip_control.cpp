/*
 * Passes each call straight on to a TabStrip held by reference, so that callers can work through
 * the FloorTabControl interface. Captions, colours, selection and the enabled state live in the
 * strip alone, and nothing is cached here that could fall out of step with it.
 */
#include "frame/panels/floor_tab_strip_control.h"

#include "frame/panels/tab_strip.h"

namespace sora {

void FloorTabStripControl::addTab(const QString &caption) { m_strip.addTab(caption); }

void FloorTabStripControl::removeAllTabs() { m_strip.clear(); }

int FloorTabStripControl::tabCount() const { return m_strip.count(); }

QString FloorTabStripControl::tabCaption(int tab) const { return m_strip.tabText(tab); }

QColor FloorTabStripControl::tabBackground(int tab) const { return m_strip.tabBackground(tab); }

void FloorTabStripControl::setTabBackground(int tab, const QColor &colour) { m_strip.setTabBackground(tab, colour); }

void FloorTabStripControl::setTabTextColour(int tab, const QColor &colour) { m_strip.setTabTextColour(tab, colour); }

// Only these three roles are written; a colour set elsewhere for another role stays.
void FloorTabStripControl::setStripLook(const FloorStripLook &look)
{
    m_strip.setColour(1, look.role1);
    m_strip.setColour(2, look.role2);
    m_strip.setColour(4, look.role4);
}

int FloorTabStripControl::selectedTab() const { return m_strip.currentIndex(); }

// The index goes on as given, without a range check here.
void FloorTabStripControl::selectTab(int tab) { m_strip.setCurrentIndex(tab); }

bool FloorTabStripControl::isEnabled() const { return m_strip.isEnabled(); }

void FloorTabStripControl::setEnabled(bool enabled) { m_strip.setEnabled(enabled); }

} // namespace sora
