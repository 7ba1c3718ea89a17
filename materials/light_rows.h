#pragma once
// The working copy of the scene's lights that the light dialog edits
// (LIT_MAIN): one row per listed light, in the engine's enumeration order,
// with a backup of every row for Restore and Cancel. Row 0 is the scene's
// first light, the default light; the second light is the auxiliary light
// when its name is exactly "補助光源". Also the lights of a new document and
// the auxiliary light's switch of the high-quality image output.

#include "scene/records.h"

#include <QString>

#include <optional>
#include <vector>

namespace sora {

/// The auxiliary light's name: "補助光源".
QString AuxLightName();
/// The default light's name in a new document: "デフォルト光源".
QString DefaultLightName();

/// One listed light.
struct LightRow {
    int light = -1; ///< engine index
    QString name;
    qv::LightRecord record;
    int switchOn = 0; ///< 1 on, else off
    friend bool operator==(const LightRow &, const LightRow &) = default;
};

/// The record a new light gets (Lit_CreateLight): colour 0.8, ambient 0.8,
/// elevation and direction 45, spot angle 30, parallel, its position the
/// unit vector of its angles.
qv::LightRecord NewLightRecord();
/// The unit vector (cos e cos d, cos e sin d, sin e) of elevation e and direction d (degrees).
qv::Vec3 LightAngleVector(float elevation, float direction);

/// Lit_ResetDefaultLights: every light of the scene goes; engine light 0
/// becomes "デフォルト光源" (colour 0.431, ambient 0.9, elevation 45,
/// direction 26) and light 1 "補助光源" (colour 0.235, ambient 0.1, elevation
/// 45, direction -125), both parallel and placed at the unit vector of their
/// own angles. Their switches are left to the caller.
void Lit_ResetDefaultLights();

/// Lit_SwitchAuxLight: the second light of the enumeration is switched on
/// (`on` non-zero) or off when it is named "補助光源"; any other light is
/// left alone. The engine's current light is cleared in every case.
void Lit_SwitchAuxLight(int on);
/// Whether the light Lit_SwitchAuxLight switches is on now; nothing when
/// the scene's second light is missing or has another name.
std::optional<bool> Lit_AuxLightSwitch();

/// Lit_EnsureLights: a scene without lights gets two engine lights (with
/// the engine's records for new lights). True when it had none.
bool Lit_EnsureLights();

class Lit_LightRows {
public:
    /// Growth of the arrays when more lights are listed than they hold.
    static constexpr int kCapacityStep = 10;

    /// Lit_FillLightList: the rows rebuilt for parts level `level` (0 the
    /// scene root: every light; inside a part: the first light and, when
    /// it is named "補助光源", the second). A scene without lights gets two
    /// first. Row 0 is current and read again from the engine; the backup
    /// holds every row as listed.
    void Lit_FillLightList(int level);
    /// Lit_AppendLightRow: a row for engine light `light` named `name`, its
    /// record and switch read from the engine; it becomes current and is
    /// copied into the backup.
    void Lit_AppendLightRow(int light, const QString &name);
    /// Lit_CreateLight: a new engine light with NewLightRecord() named
    /// `name` (the name the engine keeps is taken over), appended as a row.
    /// Its switch is the engine's. -1 when the engine holds no more lights.
    int Lit_CreateLight(const QString &name);
    /// Every working row into the backup, and back.
    void Lit_SaveBackupRows() { m_backup = m_rows; }
    void Lit_RestoreBackupRows() { m_rows = m_backup; }
    /// Row `row` (working and backup) taken out; the rows after it move down.
    /// The current row stays where it was, or becomes the last row.
    void removeRow(int row);

    /// Row `row` pushed to the engine (the name it keeps is taken back).
    void pushRecord(int row);
    /// Row `row` switched in the engine by its switch; Qvi_OnLight's answer
    /// (0 when on) for a switch of 1, else 0.
    int pushSwitch(int row);
    /// Row `row` read back from the engine (record, name and switch).
    void readBack(int row);

    int count() const { return int(m_rows.size()); }
    /// The highest index the arrays hold.
    int capacity() const { return m_capacity; }
    int currentRow() const { return m_current; }
    void setCurrentRow(int row) { m_current = row; }
    /// The level of the last fill.
    int level() const { return m_level; }
    LightRow &row(int i) { return m_rows[size_t(i)]; }
    const LightRow &row(int i) const { return m_rows[size_t(i)]; }
    LightRow &current() { return m_rows[size_t(m_current)]; }
    const LightRow &backup(int i) const { return m_backup[size_t(i)]; }
    /// True for row 0 and for row 1 named "補助光源": neither may be deleted
    /// nor change its type.
    bool fixedRow(int row) const;

    /// 1 once Preview or a pane drag pushed the working copy into the engine;
    /// only OK and Cancel clear it.
    qint16 g_LightsApplied = 0;

private:
    std::vector<LightRow> m_rows;
    std::vector<LightRow> m_backup;
    int m_capacity = 0;
    int m_current = 0;
    int m_level = 0;
};

} // namespace sora
