/*
 * Writes walk paths as script text: a unit line, then for each path its name, its keys and its
 * actions. Key and action lines do not name their path, so only their place after a path line ties
 * them to it.
 */
#include "script_paths.h"

#include "script_text.h"

namespace qv {

QString scriptLinesOfWalkPaths(const WalkPaths &paths, const std::function<QString(int part)> &partKey)
{
    QString out = QStringLiteral("unit mm\n");
    for (int p = 0; p < paths.count(); ++p) {
        const WalkPath &path = *paths.get(p);
        out += QStringLiteral("path %1\n").arg(quotedScriptWord(path.name()));
        for (int k = 0; k < path.keyCount(); ++k) {
            const PathKey &key = path.keys()[std::size_t(k)];
            out += QStringLiteral("key eye %1 direction %2 angle %3 tilt %4 distance %5 time %6")
                       .arg(scriptNumbers(key.view.eye), scriptNumbers(key.view.direction), scriptNumber(key.view.fieldOfView),
                            scriptNumber(key.view.tilt), scriptNumber(key.view.distance), scriptNumber(key.time));
            // Key 0 is written without its name, even when it has one.
            if (k > 0 && !key.view.name.isEmpty())
                out += QStringLiteral(" name %1").arg(quotedScriptWord(key.view.name));
            out += QLatin1Char('\n');
        }
        for (int i = 0; i < path.actionSpan(); ++i) {
            const PathAction *a = path.action(i);
            // An index without an action gives no line.
            if (!a)
                continue;
            out += QStringLiteral("path-action %1").arg(scriptNumber(a->time));
            // An empty partKey must not be called, as std::function would throw; the action is
            // then written without a part.
            const QString key = a->part >= 0 && partKey ? partKey(a->part) : QString();
            if (!key.isEmpty())
                out += QStringLiteral(" part %1").arg(quotedScriptWord(key));
            out += QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace qv
