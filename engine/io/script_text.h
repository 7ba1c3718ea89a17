#pragma once
// Words and numbers as the script writers put them (docs/formats/script.md).

#include "geometry/vec.h"

#include <QString>

namespace qv {

/// `s` in double quotes, its backslashes and quotes escaped.
inline QString quotedScriptWord(const QString &s)
{
    QString out = s;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

/// Enough digits that the number reads back exactly.
inline QString scriptNumber(float v) { return QString::number(double(v), 'g', 9); }
inline QString scriptNumber(double v) { return QString::number(v, 'g', 17); }
inline QString scriptNumbers(const Vec3 &v)
{
    return scriptNumber(v.x) + QLatin1Char(' ') + scriptNumber(v.y) + QLatin1Char(' ') + scriptNumber(v.z);
}

} // namespace qv
