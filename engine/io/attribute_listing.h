#pragma once
// The attribute listing ("~attotal.tmp", docs/formats/attotal.md): the
// attribute text of every part below a root whose group's record is counted
// by the parts list (tally switch 1), one quoted record per part, which the
// program's parts list groups and counts.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qv {

class Scene;

/// The listing of `root` and every part below it, UTF-8: one record per
/// counted part, parents before children, children in their order. Empty
/// when nothing counts or the root is not alive.
QByteArray attributeListing(const Scene &scene, int root);

/// `text` as one record of the listing: in double quotes, a quote inside
/// doubled, followed by a line feed.
QByteArray quotedListingRecord(const QString &text);

} // namespace qv
