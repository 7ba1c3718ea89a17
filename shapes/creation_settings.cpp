/*
 * Moves the creation settings between the registry, where lengths are text in metres, and memory,
 * where they are floats in a display unit. Loading divides by the metres in one unit and saving
 * multiplies by them, so both need the unit the lengths in memory are meant for. Loading can also
 * write, since missing values are filled in with their defaults.
 */
#include "shapes/creation_settings.h"

#include "core/basics/display_units.h"
#include "core/settings/leading_number.h"
#include "core/settings/registry_key.h"

namespace sora {

namespace {

namespace cs = creation_settings;

/// A length in metres: a missing or empty text is written with the default
/// and the default is used; any other text is read as its leading number.
double readMetres(RegistryKey &key, const NumberTextSetting &decl)
{
    const QString name = QLatin1String(decl.name);
    const std::optional<QString> stored = key.readString(name);
    // Text made of blanks alone counts as empty too.
    if (!stored || stored->trimmed().isEmpty()) {
        key.writeString(name, QString::fromLatin1(decl.defaultText));
        return decl.defaultNumber();
    }
    return decl.settle(LeadingNumber(*stored));
}

/// The shortest decimal text (no exponent) of a single-precision number that
/// reads back as it: "2.7", "100", "0.0001".
QString singleText(float value)
{
    // Tries one more decimal at a time until the text gives the same float again. For 2.7f, no
    // decimals give "3", which differs, and one decimal gives "2.7", which matches.
    for (int decimals = 0; decimals <= 15; ++decimals) {
        const QString text = QString::number(double(value), 'f', decimals);
        if (float(text.toDouble()) == value)
            return text;
    }
    // Reached when 15 decimals don't suffice, as for very small numbers; nine significant digits
    // identify a float, though an exponent may appear.
    return QString::number(double(value), 'g', 9);
}

// The product is narrowed to float before it is printed, so noise from the double multiplication
// adds no digits: 2700 at 0.001 m per unit becomes "2.7".
void writeMetres(RegistryKey &key, const NumberTextSetting &decl, float length, double metresPerUnit)
{
    key.writeString(QLatin1String(decl.name), singleText(float(double(length) * metresPerUnit)));
}

} // namespace

CreationSettings Mdl_LoadCreateSettings(int unitCode)
{
    const double unit = MetresPerDisplayUnit(unitCode);
    RegistryKey key(QString::fromLatin1(cs::Key));
    CreationSettings s;
    ReadSetting(key, cs::ModelCreateMethod); // created when missing; shapes are always dragged
    s.g_ModelCreateMethod = 1;
    s.g_ModelDefaultHeightRule = ReadSetting(key, cs::ModelDefaultHeightSW);
    // Lengths are settled in metres first and converted after: 2.7 / 0.001 gives 2700.
    s.g_ModelDefaultHeight = float(readMetres(key, cs::ModelDefaultHeight) / unit);
    s.g_WallDefaultHeight = float(readMetres(key, cs::WallDefaultHeight) / unit);
    s.g_WallDefaultThickness = float(readMetres(key, cs::WallDefaultThickness) / unit);
    s.g_UseDefaultOnPerse[0] = ReadSetting(key, cs::UseDefaultOnPerse0);
    s.g_UseDefaultOnPerse[1] = ReadSetting(key, cs::UseDefaultOnPerse1);
    s.g_FloorDefaultHeight = float(readMetres(key, cs::FloorDefaultHeight) / unit);
    return s;
}

CreationSettings Mdl_LoadCreateSettings() { return Mdl_LoadCreateSettings(CurrentDisplayUnit()); }

void Mdl_SaveCreateSettings(const CreationSettings &s, int unitCode)
{
    const double unit = MetresPerDisplayUnit(unitCode);
    RegistryKey key(QString::fromLatin1(cs::Key));
    key.writeInt(QLatin1String(cs::ModelCreateMethod.name), s.g_ModelCreateMethod);
    key.writeInt(QLatin1String(cs::ModelDefaultHeightSW.name), s.g_ModelDefaultHeightRule);
    writeMetres(key, cs::ModelDefaultHeight, s.g_ModelDefaultHeight, unit);
    writeMetres(key, cs::WallDefaultHeight, s.g_WallDefaultHeight, unit);
    writeMetres(key, cs::WallDefaultThickness, s.g_WallDefaultThickness, unit);
    key.writeInt(QLatin1String(cs::UseDefaultOnPerse0.name), s.g_UseDefaultOnPerse[0]);
    key.writeInt(QLatin1String(cs::UseDefaultOnPerse1.name), s.g_UseDefaultOnPerse[1]);
    writeMetres(key, cs::FloorDefaultHeight, s.g_FloorDefaultHeight, unit);
}

void Mdl_SaveCreateSettings(const CreationSettings &s) { Mdl_SaveCreateSettings(s, CurrentDisplayUnit()); }

} // namespace sora
