// The hand-over to the presentation-board program, the short names of
// paths, files found through the search folders and the VRML option.

#include "qvi.h"
#include "qvi_internal.h"

#include "store/settings_store.h"

#include <QDir>
#include <QFileInfo>

namespace {

/// Where the presentation-board program's installer records itself, in the
/// machine-wide settings (docs/formats/settings.md).
constexpr char kNrxKey[] = "Software/Quorvane/NRX";

QString machineText(const QString &name)
{
    const qv::SettingsEntry *entry =
        qv::SettingsStore::instance().contents(qv::SettingsStore::Root::Machine).find(QString::fromLatin1(kNrxKey), name);
    return entry ? qv::settingsValueText(entry->value).trimmed() : QString();
}

} // namespace

int Qvi_NRXExchange(QString &folder, QString &program)
{
    const QString exchange = machineText(QStringLiteral("ExchangeFolder"));
    const QString target = machineText(QStringLiteral("Program"));
    QV_FAIL_IF(exchange.isEmpty() || target.isEmpty(), -1);
    QV_FAIL_IF(!QFileInfo(exchange).isAbsolute() || !QFileInfo(target).isAbsolute(), -1);
    QV_FAIL_IF(!QFileInfo::exists(target), -1);
    QV_FAIL_IF(!QDir().mkpath(exchange), -1);
    folder = QDir::cleanPath(exchange);
    program = QDir::cleanPath(target);
    return 0;
}

int Qvi_GetShortPathName(const QString &longPath, QString &shortPath)
{
    // Paths have no short form here: the path itself, cleaned.
    QV_FAIL_IF(longPath.isEmpty(), -1);
    shortPath = QDir::cleanPath(longPath);
    return 0;
}

int Qvi_GetVRMLOption(int kind, int &option)
{
    // No VRML writer here gives the option a meaning beyond its default.
    constexpr int kDefaultVrmlOption = 0;
    QV_FAIL_IF(kind != 1, -1);
    option = kDefaultVrmlOption;
    return 0;
}
