/*
 * Maps icon numbers to picture names and hands out the loaded icons. icon() looks in m_icons
 * first; on a miss it has fileName() build the asset name, gets the picture through m_assets and
 * stores the result under the number. fileName() keeps no state and tries the number ranges in
 * turn, returning an empty string when none matches.
 */
#include "parts/tree_image_list.h"

#include "core/services/asset_locator.h"
#include "parts/tree_icons.h"

#include <QPixmap>

namespace sora {

namespace {

/// The picture names by icon number; the shape pictures follow the shape
/// type codes 0 to 11.
constexpr const char *kPlainNames[] = {
    nullptr,         "scene",     "part",      "parts",    "group",     "level",    "selpart",
    "levels",        "selparts",  "placement", "sensor",   "route",     "attribute", "action",
    "anchor",        "inline",    "linkfile",  "texture",  "colour",    "hidden",
};
constexpr const char *kShapeNames[] = {
    "polyhedron", "sphere", "cuboid", "cylinder", "prism", "ring",
    "revolution", "extrusion", "sweep", "wall", "roof", "plugin",
};

} // namespace

TreeImageList::TreeImageList(const AssetLocator &assets) : m_assets(assets) {}

QString TreeImageList::fileName(int number)
{
    QString name;
    // The number is used directly as the index into kPlainNames, so the table's order has to
    // follow the icon numbers from Scene to HiddenPart.
    if (number >= TreeIcon::Scene && number <= TreeIcon::HiddenPart)
        name = QLatin1String(kPlainNames[number]);
    else if (number >= TreeIcon::Shape && number <= TreeIcon::Shape + TreeIcon::LastShapeType)
        name = QStringLiteral("shape_") + QLatin1String(kShapeNames[number - TreeIcon::Shape]);
    else if (number >= TreeIcon::HighlightedShape && number <= TreeIcon::HighlightedShape + TreeIcon::LastShapeType)
        name = QStringLiteral("shape_") + QLatin1String(kShapeNames[number - TreeIcon::HighlightedShape])
               + QStringLiteral("_h");
    else if (number == TreeIcon::Viewpoint)
        name = QStringLiteral("viewpoint");
    else if (number == TreeIcon::WalkPath)
        name = QStringLiteral("walkpath");
    else if (number >= TreeIcon::Light && number <= TreeIcon::Light + 2)
        name = QStringLiteral("light%1").arg(number - TreeIcon::Light);
    // TreeIcon::Light + 1, for example, arrives here as "light1" and leaves as
    // "bitmap/tree/light1.png". An empty name stays empty, which is how icon() recognises a number
    // without a picture.
    return name.isEmpty() ? name : QStringLiteral("bitmap/tree/") + name + QStringLiteral(".png");
}

QIcon TreeImageList::icon(int number) const
{
    if (const auto found = m_icons.constFind(number); found != m_icons.constEnd())
        return *found;
    const QString name = fileName(number);
    QIcon icon;
    if (!name.isEmpty())
        icon = QIcon(QPixmap::fromImage(m_assets.image(name, QSize(16, 16))));
    // A null icon is stored too, so a number without a picture is also settled by the lookup next
    // time.
    m_icons.insert(number, icon);
    return icon;
}

} // namespace sora
