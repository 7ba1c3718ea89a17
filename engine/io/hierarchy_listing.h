#pragma once
// The hierarchy listing ("PLEVEL.DAT", docs/formats/plevel.md): one text line
// per part and instance group of a subtree, parents before their children,
// which the program turns into the nodes of its parts tree.

#include <QByteArray>
#include <QString>

namespace qv {

class Scene;

/// The listing of `part` and everything below it, UTF-8 with LF line ends.
/// Empty when the part is not alive.
QByteArray hierarchyListing(const Scene &scene, int part);

/// `text` made safe for a field of the listing: "\" becomes "\\", "|" "\|",
/// a line feed "\n" and a carriage return "\r".
QString escapeListingText(const QString &text);

} // namespace qv
