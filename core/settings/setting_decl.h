#pragma once
// The declaration of one stored setting: where it lives (key and value name,
// spelled exactly as stored), its default and its range. Every setting the
// program reads is declared once in a table (environment_settings.h,
// registry_layout.h) and read through its declaration with the functions
// below, so the default written on a first start, the range check and the
// name can never drift apart between two readers.

#include <QString>

#include <limits>
#include <optional>

namespace sora {

class RegistryKey;

/// What a stored value outside the declared range becomes.
enum class OutOfRange {
    Keep,       ///< passed on as stored: its meaning is the engine's or its reader's
    UseDefault, ///< the default takes its place (without a default: read as missing)
    Clamp,      ///< the nearest bound takes its place
};

/// An integer setting.
struct IntSetting {
    const char *key;                 ///< key below the product root, e.g. "Environment"
    const char *name;                ///< value name as stored, e.g. "SplitMode"
    std::optional<int> defaultValue; ///< none: a missing value stays missing
    int minimum = std::numeric_limits<int>::min();
    int maximum = std::numeric_limits<int>::max();
    OutOfRange outOfRange = OutOfRange::Keep;

    constexpr bool inRange(int value) const { return value >= minimum && value <= maximum; }
    /// The value the program works with when `stored` was read, taking `fallback`
    /// as the default; nothing when it counts as missing.
    std::optional<int> settle(int stored, std::optional<int> fallback) const;
};

/// A number kept as text ("GridInterval" = "1000"), read with LeadingNumber.
struct NumberTextSetting {
    const char *key;
    const char *name;
    const char *defaultText; ///< written when the value is missing
    double minimum;
    double maximum;
    OutOfRange outOfRange = OutOfRange::UseDefault;

    double defaultNumber() const;
    /// The number the program works with when `stored` was read.
    double settle(double stored) const;
};

/// A text setting (folders, names, version records).
struct TextSetting {
    const char *key;
    const char *name;
    const char *defaultText; ///< what a missing value reads as
};

/// Reads an integer setting from `key` (opened on `decl.key`); a missing value
/// is written with the declared default first and then read back, so the key
/// is complete afterwards. The result is settled against the range. A value
/// that cannot be read (the write failed, or it is stored as text) gives the
/// default. The declaration must have a default.
int ReadSetting(RegistryKey &key, const IntSetting &decl);
/// The same with a default known only at run time (it replaces the declared one).
int ReadSetting(RegistryKey &key, const IntSetting &decl, int defaultValue);
/// The stored value settled against the range, without writing anything:
/// nothing when the value is missing, unreadable or out of range without a default.
std::optional<int> PeekSetting(const RegistryKey &key, const IntSetting &decl);

/// Reads a number kept as text; a missing value is written with the default
/// text first. The result is settled against the range.
double ReadSetting(RegistryKey &key, const NumberTextSetting &decl);
/// The stored number without writing anything; nothing when it is missing.
std::optional<double> PeekSetting(const RegistryKey &key, const NumberTextSetting &decl);

/// The stored text, or the declared default when it is missing.
QString PeekSetting(const RegistryKey &key, const TextSetting &decl);

} // namespace sora
