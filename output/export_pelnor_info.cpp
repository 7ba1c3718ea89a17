/*
 * Scans the machine-wide registry for product keys, looks for the converter on disk, and launches
 * that converter on request. Update fills the fields that the getters and Export read, so it has
 * to run first; until then Export returns without starting anything. The two findings are
 * independent, and Export tests just the converter, not whether a product was found.
 */
#include "output/export_pelnor_info.h"

#include "core/settings/qv_regist_class.h"
#include "core/settings/registry_key.h"

#include "qvi.h"

#include <QFileInfo>
#include <QProcess>

namespace sora {

ExportPelnorInfo::ExportPelnorInfo(QvRegistClass &settings) : m_settings(settings) {}

QString ExportPelnorInfo::Versions(int index) const
{
    return index >= 0 && index < m_versions.size() ? m_versions.at(index) : QString();
}

void ExportPelnorInfo::Clear()
{
    m_versions.clear();
    m_installed = false;
    m_converterFound = false;
    m_convertModulePath.clear();
}

bool ExportPelnorInfo::IsProductKey(const QString &name)
{
    static const QString prefix = QStringLiteral("PelnorPRO");
    // The bare prefix ends here; "PelnorPRO1" and "PelnorPROx" fail the number test below, and
    // "PelnorPRO2" passes.
    if (!name.startsWith(prefix) || name.size() == prefix.size())
        return false;
    const QString number = name.mid(prefix.size());
    bool ok = false;
    const int value = number.toInt(&ok);
    return ok && value >= 2;
}

void ExportPelnorInfo::Update()
{
    Clear();
    if (RegistryKey::check(makerKey(), RegistryKey::Machine) == 0) {
        const RegistryKey maker(makerKey(), RegistryKey::Machine);
        QString name;
        // The first non-zero return ends the list; skipped keys still advance the index.
        for (int index = 0; Qvi_RegEnumKeyString(maker.handle(), index, name) == 0; ++index) {
            if (!IsProductKey(name))
                continue;
            const RegistryKey product(makerKey() + u'\\' + name, RegistryKey::Machine);
            if (!product.has(QStringLiteral("InstallDirectory")))
                continue;
            m_versions << name;
            m_installed = true;
        }
    }
    m_convertModulePath = m_settings.InstallDir() + converterInInstall();
    m_converterFound = QFileInfo::exists(m_convertModulePath);
}

int ExportPelnorInfo::Export(const QStringList &arguments, bool waitForComplete)
{
    if (!m_converterFound)
        return 0;
    if (waitForComplete) {
        QProcess process;
        process.start(m_convertModulePath, arguments);
        // The -1 lifts QProcess's default time limit, so this blocks until the converter ends.
        if (process.waitForStarted())
            process.waitForFinished(-1);
    } else {
        QProcess::startDetached(m_convertModulePath, arguments);
    }
    return 0;
}

} // namespace sora
