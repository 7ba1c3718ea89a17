#include "attribute_listing.h"

#include "scene/scene.h"

#include <vector>

namespace qv {

QByteArray quotedListingRecord(const QString &text)
{
    QString out;
    out.reserve(text.size() + 3);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1String("\"\n");
    return out.toUtf8();
}

QByteArray attributeListing(const Scene &scene, int root)
{
    QByteArray out;
    if (!scene.part(root))
        return out;
    // Depth first with an explicit stack, as deep as a hierarchy goes; a
    // part drawing a counted group is one record, linked copies each one.
    std::vector<int> todo{root};
    while (!todo.empty()) {
        const Part *p = scene.part(todo.back());
        todo.pop_back();
        if (!p)
            continue;
        if (const Attribute *a = scene.attribute(scene.attributeOf(p->model)); a && a->tally != 0)
            out += quotedListingRecord(a->text);
        for (auto c = p->children.rbegin(); c != p->children.rend(); ++c)
            todo.push_back(*c);
    }
    return out;
}

} // namespace qv
