#pragma once
// The texts and colours of the floor tabs: a listed part's floor name, the
// background a floor tab has by its caption, and the highlight of the tabs
// that show the chosen floor.

#include <QColor>
#include <QString>

namespace sora {

/// Caption of the whole scene on the first floor tab in floor mode.
QString WholeSceneFloorCaption();
/// Caption of the whole scene in the allocation list.
QString ExteriorLayerCaption();
/// Caption of the whole scene in the parts-layer list.
QString TopLayerCaption();

/// The floor name of a part named `engineName`: "1階外壁" shows as
/// "１階外壁", "1階インテリア" as "　１階　", "基礎" as "　敷地　"; a
/// leading "▼" is dropped; names the table does not know stay as they are.
QString FloorNameOf(const QString &engineName);

/// True when a part of that name is offered in floor mode (names beginning
/// with a full-width space are left out).
bool OfferedAsFloor(const QString &engineName);

/// Background of a floor tab in floor mode, by its caption.
QColor FloorTabBackground(const QString &caption);
/// Highlight of a floor tab that shows the chosen floor, by its caption.
QColor FloorTabHighlight(const QString &caption);

/// Background of every tab in list mode (and of a tab just added).
QColor ListTabBackground();

/// Colours of the strip itself by role (0, 1, 2, 4), and of its tabs, in the
/// enabled and the disabled look.
struct FloorStripLook {
    QColor role0, role1, role2, role4;
};
FloorStripLook EnabledStripLook();
FloorStripLook DisabledStripLook();
QColor DisabledTabBackground();
QColor DisabledTabText();

} // namespace sora
