#pragma once
// ExportPelnorInfo: what is installed of the interior-design programs
// (Pelnor) and their converter. The products' installers record themselves
// as keys "PelnorPRO<n>" (n a whole number of at least 2) below
// "Software\Quorvane" of the machine-wide settings, each with a value
// "InstallDirectory"; the converter is this program's
// "wizard/pelconv/pelconv" in its install folder.

#include <QString>
#include <QStringList>

namespace sora {

class QvRegistClass;

class ExportPelnorInfo {
public:
    /// `settings` answers the install folder; it must outlive the object.
    explicit ExportPelnorInfo(QvRegistClass &settings);

    /// The number of products found.
    int InstalledCount() const { return int(m_versions.size()); }
    /// The converter is there and a product is installed.
    bool ExportEnabled() const { return m_converterFound && m_installed; }
    /// The converter's path; empty before Update.
    QString ConvertModulePath() const { return m_convertModulePath; }
    /// The product key at `index`; empty for an index out of range.
    QString Versions(int index) const;
    /// Clear, then finds the products and checks the converter.
    void Update();
    void Clear();
    /// Starts the converter with `arguments` when it is there, waiting for
    /// it to end when `waitForComplete`. Always 0.
    int Export(const QStringList &arguments, bool waitForComplete);

    /// True for a product key: "PelnorPRO" (exact case) and a number of at least 2.
    static bool IsProductKey(const QString &name);
    static QString makerKey() { return QStringLiteral("Software\\Quorvane"); }
    static QString converterInInstall() { return QStringLiteral("wizard/pelconv/pelconv"); }

private:
    QvRegistClass &m_settings;
    QStringList m_versions;
    bool m_installed = false;
    bool m_converterFound = false;
    QString m_convertModulePath;
};

} // namespace sora
