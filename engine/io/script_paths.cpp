#include "script_paths.h"

namespace qv {

namespace {

QString quoted(const QString &s)
{
    QString out = s;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

/// Enough digits that the number reads back exactly.
QString number(float v) { return QString::number(double(v), 'g', 9); }
QString number(double v) { return QString::number(v, 'g', 17); }
QString numbers(const Vec3 &v) { return number(v.x) + QLatin1Char(' ') + number(v.y) + QLatin1Char(' ') + number(v.z); }

} // namespace

QString scriptLinesOfWalkPaths(const WalkPaths &paths, const std::function<QString(int part)> &partKey)
{
    QString out = QStringLiteral("unit mm\n");
    for (int p = 0; p < paths.count(); ++p) {
        const WalkPath &path = *paths.get(p);
        out += QStringLiteral("path %1\n").arg(quoted(path.name()));
        for (int k = 0; k < path.keyCount(); ++k) {
            const PathKey &key = path.keys()[std::size_t(k)];
            out += QStringLiteral("key eye %1 direction %2 angle %3 tilt %4 distance %5 time %6")
                       .arg(numbers(key.view.eye), numbers(key.view.direction), number(key.view.fieldOfView),
                            number(key.view.tilt), number(key.view.distance), number(key.time));
            if (k > 0 && !key.view.name.isEmpty())
                out += QStringLiteral(" name %1").arg(quoted(key.view.name));
            out += QLatin1Char('\n');
        }
        for (int i = 0; i < path.actionSpan(); ++i) {
            const PathAction *a = path.action(i);
            if (!a)
                continue;
            out += QStringLiteral("path-action %1").arg(number(a->time));
            const QString key = a->part >= 0 && partKey ? partKey(a->part) : QString();
            if (!key.isEmpty())
                out += QStringLiteral(" part %1").arg(quoted(key));
            out += QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace qv
