/*
 * Copies the engine's lights into rows the dialog can edit, beside a backup with the same indexes,
 * and sends single rows back. Listing starts with Qvi_GetTopLightIndex and goes on with
 * Qvi_GetNextLightIndex, which takes no position: the engine keeps the place, so the top call must
 * come first. Changes to a row reach the engine through pushRecord and pushSwitch, and readBack
 * overwrites the row from there. The free functions work on the engine directly, without the rows.
 */
#include "materials/light_rows.h"

#include "qvi.h"

#include <cmath>
#include <numbers>

namespace sora {

namespace {

/// A light record of the program's own: grey `level` in both colours.
qv::LightRecord lightRecord(float level, float ambient, float elevation, float direction)
{
    qv::LightRecord r;
    r.colour = r.secondColour = {level, level, level};
    r.unnamed = {0, 0, 0};
    r.position = LightAngleVector(elevation, direction);
    r.ambient = ambient;
    r.elevation = elevation;
    r.direction = direction;
    r.unnamed2 = 0;
    r.spotAngle = 30;
    r.reference = {1, 0, 0};
    r.type = 0;
    return r;
}

void setLight(int light, qv::LightRecord record, const QString &name)
{
    // Qvi_SetLight gets a copy because it can write back the name it keeps; here that name is
    // dropped.
    QString kept = name;
    Qvi_SetLight(light, record, kept);
}

} // namespace

QString AuxLightName() { return QStringLiteral("補助光源"); }
QString DefaultLightName() { return QStringLiteral("デフォルト光源"); }

qv::Vec3 LightAngleVector(float elevation, float direction)
{
    // Worked out in double and narrowed at the end: elevation 45 and direction 45 give about (0.5,
    // 0.5, 0.707).
    const double e = elevation * std::numbers::pi / 180.0;
    const double d = direction * std::numbers::pi / 180.0;
    return {float(std::cos(e) * std::cos(d)), float(std::cos(e) * std::sin(d)), float(std::sin(e))};
}

qv::LightRecord NewLightRecord() { return lightRecord(0.8f, 0.8f, 45, 45); }

void Lit_ResetDefaultLights()
{
    QString name;
    // The top light is asked for again after each deletion, as the former one is gone. A deletion
    // that fails ends the loop, which would otherwise meet the same light for ever.
    for (int light = Qvi_GetTopLightIndex(name); light >= 0; light = Qvi_GetTopLightIndex(name))
        if (Qvi_DelLight(light) != 0)
            break;
    // The store hands out the lowest free index: the default light is 0 and
    // the auxiliary light 1, as the new-document command switches them.
    const int defaultLight = Qvi_CreateLight();
    const int auxLight = Qvi_CreateLight();
    if (auxLight >= 0)
        setLight(auxLight, lightRecord(0.235f, 0.1f, 45, -125), AuxLightName());
    if (defaultLight >= 0)
        setLight(defaultLight, lightRecord(0.431f, 0.9f, 45, 26), DefaultLightName());
}

void Lit_SwitchAuxLight(int on)
{
    QString name;
    if (Qvi_GetTopLightIndex(name) >= 0) {
        // This call overwrites `name`, so the comparison below tests the second light's name, not
        // the first's.
        const int second = Qvi_GetNextLightIndex(name);
        if (second >= 0 && name == AuxLightName()) {
            if (on == 0)
                Qvi_OffLight(second);
            else
                Qvi_OnLight(second);
        }
    }
    Qvi_SetCurrentLight(-1);
}

std::optional<bool> Lit_AuxLightSwitch()
{
    QString name;
    if (Qvi_GetTopLightIndex(name) < 0)
        return std::nullopt;
    const int second = Qvi_GetNextLightIndex(name);
    if (second < 0 || name != AuxLightName())
        return std::nullopt;
    return Qvi_GetLightSwitch(second) == 1;
}

bool Lit_EnsureLights()
{
    QString name;
    if (Qvi_GetTopLightIndex(name) != -1)
        return false;
    Qvi_CreateLight();
    Qvi_CreateLight();
    return true;
}

void Lit_LightRows::Lit_FillLightList(int level)
{
    m_level = level;
    m_current = 0;
    m_rows.clear();
    m_backup.clear();
    m_capacity = level == 0 ? Qvi_GetMaxLightNum() : 2;
    m_rows.reserve(size_t(m_capacity) + 1);
    m_backup.reserve(size_t(m_capacity) + 1);
    Lit_EnsureLights();

    QString name;
    const int first = Qvi_GetTopLightIndex(name);
    if (first >= 0) {
        Lit_AppendLightRow(first, name);
        // At a part level only an auxiliary light joins the first one.
        QString next;
        for (int light = Qvi_GetNextLightIndex(next); light >= 0; light = Qvi_GetNextLightIndex(next)) {
            if (level != 0) {
                if (next == AuxLightName())
                    Lit_AppendLightRow(light, next);
                break;
            }
            Lit_AppendLightRow(light, next);
        }
    }
    m_current = 0;
    if (!m_rows.empty())
        readBack(0);
}

void Lit_LightRows::Lit_AppendLightRow(int light, const QString &name)
{
    // The capacity is the highest index, not a count: with 2, three rows fit. A fourth light finds
    // count() at 3, raises the capacity to 12 and reserves 13 places.
    if (count() > m_capacity) {
        m_capacity += kCapacityStep;
        m_rows.reserve(size_t(m_capacity) + 1);
        m_backup.reserve(size_t(m_capacity) + 1);
    }
    LightRow row;
    row.light = light;
    row.name = name;
    QString ignored;
    Qvi_GetLight(light, row.record, ignored);
    row.switchOn = Qvi_GetLightSwitch(light);
    // Taken before the push, the count is the index the new row will have.
    m_current = count();
    m_rows.push_back(row);
    m_backup.push_back(row);
}

int Lit_LightRows::Lit_CreateLight(const QString &name)
{
    const int light = Qvi_CreateLight();
    if (light < 0)
        return -1;
    qv::LightRecord record = NewLightRecord();
    QString kept = name;
    Qvi_SetLight(light, record, kept);
    // The row takes the name as the engine left it, which may differ from the one asked for.
    Lit_AppendLightRow(light, kept);
    return light;
}

void Lit_LightRows::removeRow(int row)
{
    if (row < 0 || row >= count())
        return;
    m_rows.erase(m_rows.begin() + row);
    m_backup.erase(m_backup.begin() + row);
    // The index is kept, not the light: with row 2 current, removing row 1 makes the former row 3
    // current if there is one. Removing the last remaining row leaves -1, for which current() must
    // not be called.
    if (m_current >= count())
        m_current = count() - 1;
}

void Lit_LightRows::pushRecord(int row)
{
    LightRow &r = m_rows[size_t(row)];
    Qvi_SetLight(r.light, r.record, r.name);
}

int Lit_LightRows::pushSwitch(int row)
{
    const LightRow &r = m_rows[size_t(row)];
    if (r.switchOn == 1)
        return Qvi_OnLight(r.light);
    Qvi_OffLight(r.light);
    return 0;
}

void Lit_LightRows::readBack(int row)
{
    LightRow &r = m_rows[size_t(row)];
    Qvi_GetLight(r.light, r.record, r.name);
    r.switchOn = Qvi_GetLightSwitch(r.light);
}

bool Lit_LightRows::fixedRow(int row) const
{
    return row == 0 || (row == 1 && row < count() && m_rows[1].name == AuxLightName());
}

} // namespace sora
