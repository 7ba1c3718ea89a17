/*
 * Turns stored values into the ones the program works with, guided by the setting's declaration.
 * For numbers, ReadSetting fills in an absent value and then reads from the store, while
 * PeekSetting leaves the store untouched. Either way a number that was read goes through settle(),
 * which passes it on inside the range and otherwise logs a warning and applies the declared
 * OutOfRange rule. Text has no range and skips that step.
 */
#include "core/settings/setting_decl.h"

#include "core/settings/leading_number.h"
#include "core/settings/registry_key.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcSettings, "sora.settings")

namespace sora {

namespace {

// Debug check that the key was opened under the declared name, ignoring case; builds with
// QT_NO_DEBUG skip it.
void expectKey(const RegistryKey &key, const char *declaredKey)
{
    Q_ASSERT_X(key.name().compare(QLatin1String(declaredKey), Qt::CaseInsensitive) == 0,
               "ReadSetting", "the setting is read from another key than its own");
    Q_UNUSED(key);
    Q_UNUSED(declaredKey);
}

void warnOutOfRange(const char *key, const char *name, const QString &stored)
{
    qCWarning(lcSettings, "%s/%s: stored value %s is out of range", key, name, qPrintable(stored));
}

} // namespace

// With the range 0..1000 and Clamp, 1500 becomes 1000 and -3 becomes 0. UseDefault hands back
// `fallback`, and an empty one makes the value count as missing.
std::optional<int> IntSetting::settle(int stored, std::optional<int> fallback) const
{
    if (inRange(stored))
        return stored;
    warnOutOfRange(key, name, QString::number(stored));
    switch (outOfRange) {
    case OutOfRange::Keep:
        return stored;
    case OutOfRange::UseDefault:
        return fallback;
    case OutOfRange::Clamp:
        return std::clamp(stored, minimum, maximum);
    }
    return stored;
}

double NumberTextSetting::defaultNumber() const
{
    return LeadingNumber(QString::fromLatin1(defaultText));
}

double NumberTextSetting::settle(double stored) const
{
    // NaN fails both comparisons and is therefore handled as out of range.
    if (stored >= minimum && stored <= maximum)
        return stored;
    warnOutOfRange(key, name, QString::number(stored));
    switch (outOfRange) {
    case OutOfRange::Keep:
        return stored;
    case OutOfRange::UseDefault:
        return defaultNumber();
    case OutOfRange::Clamp:
        return std::clamp(stored, minimum, maximum);
    }
    return stored;
}

int ReadSetting(RegistryKey &key, const IntSetting &decl)
{
    Q_ASSERT_X(decl.defaultValue, "ReadSetting", "an integer setting without a default");
    return ReadSetting(key, decl, decl.defaultValue.value_or(0));
}

int ReadSetting(RegistryKey &key, const IntSetting &decl, int defaultValue)
{
    expectKey(key, decl.key);
    const QString name = QLatin1String(decl.name);
    if (!key.has(name))
        key.writeInt(name, defaultValue);
    // Read even after a write, so a write that failed shows up as no value and the default still
    // serves this call.
    const std::optional<int> stored = key.readInt(name);
    if (!stored)
        return defaultValue;
    // The fallback is the run-time default, so UseDefault yields that one and settle() cannot come
    // back empty here.
    return decl.settle(*stored, defaultValue).value_or(defaultValue);
}

std::optional<int> PeekSetting(const RegistryKey &key, const IntSetting &decl)
{
    expectKey(key, decl.key);
    const std::optional<int> stored = key.readInt(QLatin1String(decl.name));
    if (!stored)
        return std::nullopt;
    return decl.settle(*stored, decl.defaultValue);
}

double ReadSetting(RegistryKey &key, const NumberTextSetting &decl)
{
    expectKey(key, decl.key);
    const QString name = QLatin1String(decl.name);
    if (!key.has(name))
        key.writeString(name, QString::fromLatin1(decl.defaultText));
    const std::optional<QString> stored = key.readString(name);
    if (!stored)
        return decl.defaultNumber();
    return decl.settle(LeadingNumber(*stored));
}

std::optional<double> PeekSetting(const RegistryKey &key, const NumberTextSetting &decl)
{
    expectKey(key, decl.key);
    const std::optional<QString> stored = key.readString(QLatin1String(decl.name));
    if (!stored)
        return std::nullopt;
    // Unlike an integer setting, an out-of-range number still gives a result, because UseDefault
    // can fall back on the default text.
    return decl.settle(LeadingNumber(*stored));
}

QString PeekSetting(const RegistryKey &key, const TextSetting &decl)
{
    expectKey(key, decl.key);
    return key.readString(QLatin1String(decl.name)).value_or(QString::fromUtf8(decl.defaultText));
}

} // namespace sora
