#pragma once
// What the action and path tests read back from the engine: a part by its
// path of names, a walk path's key times and its path actions.

#include "qvi.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace sora::test {

/// The part at `path` ("１階/玄関ドア"), -1 when there is none.
inline int partAt(const QString &path)
{
    int part = 0;
    for (const QString &name : path.split(QLatin1Char('/'))) {
        int found = -1;
        for (int i = 0, n = Qvi_GetChildPartsNum(part); i < n && found < 0; ++i) {
            const int child = Qvi_GetChildPartsIndex(part, i);
            QString childName;
            if (Qvi_GetPartsName(child, childName) == 0 && childName == name)
                found = child;
        }
        if (found < 0)
            return -1;
        part = found;
    }
    return part;
}

/// The times of a walk path's keys as the engine holds them (key 0 at 0).
inline std::vector<double> pathKeyTimes(int lead)
{
    std::vector<double> t{0};
    for (int k = 0; k + 1 < Qvi_GetLeadPointNum(lead); ++k) {
        Vector3 e, d;
        float a, ti, di;
        QString name;
        double interval = 0;
        Qvi_GetViewWithTime(lead, k, e, d, a, ti, di, name, interval);
        t.push_back(t.back() + interval);
    }
    return t;
}

/// A walk path's path actions as (part, time), deleted ones and row holders left out.
inline std::vector<std::pair<int, double>> pathActionsOf(int lead)
{
    std::vector<std::pair<int, double>> list;
    for (int i = 0; i < Qvi_GetPathActionNum(lead); ++i) {
        int part = -1;
        double time = 0;
        if (Qvi_GetPathAction(lead, i, part, time) == 0 && part >= 0)
            list.emplace_back(part, time);
    }
    return list;
}

} // namespace sora::test
