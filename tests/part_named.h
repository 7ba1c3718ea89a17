#pragma once
// The first part of the engine's scene that carries a name.

#include "qvi.h"

#include <QString>

namespace test {

/// The part named `wanted`, -1 when none is.
inline int PartNamed(const QString &wanted)
{
    for (int part = 1; part < Qvi_GetPartsNum(); ++part) {
        QString name;
        if (Qvi_GetPartsName(part, name) == 0 && name == wanted)
            return part;
    }
    return -1;
}

} // namespace test
