/*
 * Writes an action, a set of sensors or a route out as script lines that ScriptBuilder's commands
 * can read back. The three functions share no state: each gathers newline-ended lines in a local
 * string, and the callers' callbacks turn part numbers into keys. The `action` line comes first
 * because reading an `action-key` or `action-sound` line needs an action to exist.
 */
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
    for (int i = 0; i < actionSounds::kCount; ++i) {
        const ActionSound &sound = action.sounds[std::size_t(i)];
        // A sound equal to the default counts as not set. The slot number is still written, so a
        // lone sound in slot 2 gives `action-sound 2 ...`.
        if (sound == ActionSound{})
            continue;
        out += QStringLiteral("action-sound %1 %2").arg(i).arg(quotedScriptWord(sound.file));
        // The reader starts from -1 when `param` is absent, so leaving it out loses nothing.
        if (sound.param != -1)
            out += QStringLiteral(" param %1").arg(sound.param);
        out += QLatin1Char('\n');
    }
    return out;
}

QString scriptLinesOfSensors(const std::vector<Sensor> &sensors, const QString &partKey,
                             const std::function<QString(int part)> &targetKey)
{
    QString out;
    for (const Sensor &s : sensors) {
        QString line = QStringLiteral("sensor %1").arg(quotedScriptWord(s.name));
        if (!partKey.isEmpty())
            line += QStringLiteral(" on %1").arg(quotedScriptWord(partKey));
        line += QStringLiteral(" centre %1 size %2 event %3")
                    .arg(scriptNumbers(s.centre), scriptNumbers(s.size))
                    .arg(s.event);
        if (s.target != kSensorOwnPart) {
            const QString target = targetKey(s.target);
            // Skips the whole sensor, since its line joins the output only at the end of the loop.
            if (target.isEmpty())
                continue;
            line += QStringLiteral(" target %1").arg(quotedScriptWord(target));
        }
        out += line + QLatin1Char('\n');
    }
    return out;
}

QString scriptLinesOfRoute(const std::vector<int> &route, const QString &partKey,
                           const std::function<QString(int part)> &entryKey)
{
    QString out;
    for (int entry : route) {
        const QString key = entryKey(entry);
        if (!key.isEmpty())
            out += QStringLiteral("route %1 %2\n").arg(quotedScriptWord(partKey), quotedScriptWord(key));
    }
    return out;
}

} // namespace qv
