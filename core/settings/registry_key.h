#pragma once
// An open key of the settings store (the engine's Qvi_Reg* functions), closed
// again when the object goes. Opening selects the key's root only for the
// open itself: the user root is in force again once the constructor returns,
// as every caller of the settings store expects between calls.

#include <QString>

#include <optional>

namespace sora {

class RegistryKey {
public:
    /// The two roots below the product root.
    enum Root : int { Machine = 0, User = 1 };

    /// Opens `keyName` below the product root of `root`. Under the user root a
    /// missing key is created; under the machine root it reads as empty.
    explicit RegistryKey(const QString &keyName, Root root = User);
    ~RegistryKey();
    RegistryKey(const RegistryKey &) = delete;
    RegistryKey &operator=(const RegistryKey &) = delete;

    /// The engine's handle, 0 when the key could not be opened (every read
    /// then finds nothing and every write fails).
    int handle() const { return m_handle; }
    const QString &name() const { return m_name; }
    Root root() const { return m_root; }

    /// True when the value exists (names match without regard to case).
    bool has(const QString &valueName) const;
    /// The integer value; nothing when it is missing or not an integer.
    std::optional<int> readInt(const QString &valueName) const;
    /// The value as text (integers in decimal); nothing when it is missing.
    std::optional<QString> readString(const QString &valueName) const;
    /// The engine's status: 0 when written.
    int writeInt(const QString &valueName, int value);
    int writeString(const QString &valueName, const QString &value);
    /// 0 when the value was deleted, non-zero when there was none.
    int remove(const QString &valueName);

    /// 0 when the key exists under `root`, 1 when it is missing (Qvi_RegCheckKey).
    static int check(const QString &keyName, Root root);
    /// Deletes the key with its values under `root`; the engine's status.
    static int deleteKey(const QString &keyName, Root root);

private:
    QString m_name;
    Root m_root;
    int m_handle = 0;
};

} // namespace sora
