/*
 * Writes a subtree as text lines, walking the parts with a stack and escaping each name on the way
 * out. Each line names its parent first, so the order of the lines matters: a parent has to appear
 * before anything that refers to it.
 */
#include "hierarchy_listing.h"

#include "scene/scene.h"

#include <vector>

namespace qv {

QString escapeListingText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'|': out += QStringLiteral("\\|"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

namespace {

// For example, parent 0, key P3, text "Roof" and flag 1 give "P0|P3|Roof|1". Only the text is
// escaped, as the other fields hold no separators.
void appendLine(QString &out, int parent, const QString &key, const QString &text, int flag)
{
    out += QLatin1Char('P');
    out += QString::number(parent);
    out += QLatin1Char('|');
    out += key;
    out += QLatin1Char('|');
    out += escapeListingText(text);
    out += QLatin1Char('|');
    out += QString::number(flag);
    out += QLatin1Char('\n');
}

} // namespace

QByteArray hierarchyListing(const Scene &scene, int part)
{
    if (!scene.part(part))
        return {};
    QString out;
    // Depth first, each part before its group and its children, children in
    // their order; an explicit stack so that deep hierarchies cannot exhaust
    // the call stack.
    std::vector<int> todo{part};
    while (!todo.empty()) {
        const int index = todo.back();
        todo.pop_back();
        const Part *p = scene.part(index);
        // A child that is no longer alive is skipped together with everything below it.
        if (!p)
            continue;
        // The flag is 1 when the part has child parts; a group alone leaves it 0.
        appendLine(out, p->parent, QLatin1Char('P') + QString::number(index), p->name,
                   p->children.empty() ? 0 : 1);
        if (const Model *m = scene.model(p->model))
            appendLine(out, index, QLatin1Char('M') + QString::number(p->model), m->name, 0);
        // Pushed in reverse because the stack hands back the last one first: children 4, 5, 6 are
        // pushed as 6, 5, 4 and listed as 4, 5, 6.
        for (auto c = p->children.rbegin(); c != p->children.rend(); ++c)
            todo.push_back(*c);
    }
    return out.toUtf8();
}

} // namespace qv
