#include "script_actions.h"

#include "script_text.h"

namespace qv {

QString scriptLinesOfAction(const PartAction &action)
{
    QString out = QStringLiteral("action %1 repeat %2").arg(action.type).arg(action.loops);
    if (action.sound)
        out += QStringLiteral(" sound");
    out += QLatin1Char('\n');
    for (const ActionKey &k : action.keys())
        out += QStringLiteral("action-key %1 location %2 rotation %3 scale %4\n")
                   .arg(scriptNumber(k.time), scriptNumbers(k.pose.location), scriptNumbers(k.pose.rotation),
                        scriptNumbers(k.pose.size));
    return out;
}

} // namespace qv
