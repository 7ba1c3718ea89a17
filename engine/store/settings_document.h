#pragma once
// One settings file in memory: ordered keys ("sections"), each holding ordered
// values. Key paths and value names are matched without regard to case and
// keep the spelling they were first written with. The text form is described
// in docs/formats/settings.md.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace qv {

/// A stored value: a 32-bit integer or a string.
using SettingsValue = std::variant<qint32, QString>;

/// The value as text: integers in decimal, strings as they are.
QString settingsValueText(const SettingsValue &value);

/// Turns a key name into its stored form: "\" and "/" both separate levels,
/// empty levels are dropped, levels are joined with "/". "" is the root.
QString normalizeSettingsKey(const QString &keyName);

struct SettingsEntry {
    QString name;
    SettingsValue value;
};

struct SettingsSection {
    QString path;                  ///< normalized, first-written spelling
    QList<SettingsEntry> entries;  ///< in the order first written
};

class SettingsDocument {
public:
    /// Parses the text form; nullopt when the text is not a valid settings file.
    static std::optional<SettingsDocument> parse(const QByteArray &text);
    /// The text form, UTF-8.
    QByteArray serialize() const;

    bool isEmpty() const { return m_sections.isEmpty(); }
    const QList<SettingsSection> &sections() const { return m_sections; }

    /// True when `path` was created itself or is the parent of a created key.
    /// The root ("") always exists.
    bool hasKey(const QString &path) const;
    /// Creates the key when missing; returns true when it was created.
    bool createKey(const QString &path);
    /// Removes the key, its values and all keys below it; false when missing.
    bool removeKey(const QString &path);
    /// Names of the keys directly below `path`, in the order first created.
    QStringList childKeys(const QString &path) const;

    const SettingsEntry *find(const QString &path, const QString &name) const;
    /// Sets a value, creating the key when missing. A rewritten value keeps
    /// its place and the spelling of its name.
    void set(const QString &path, const QString &name, const SettingsValue &value);
    /// False when there was no such value.
    bool remove(const QString &path, const QString &name);
    /// The value at `index` in the key, or null past the end.
    const SettingsEntry *entryAt(const QString &path, int index) const;

private:
    const SettingsSection *section(const QString &path) const;
    SettingsSection *section(const QString &path);
    SettingsSection &ensureSection(const QString &path);
    QString spelled(const QString &path) const;

    QList<SettingsSection> m_sections;
};

} // namespace qv
