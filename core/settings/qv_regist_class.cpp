/*
 * Answers the program's registry-backed properties, with the machine's values ahead of the user's
 * for folders and names, and brings the user's entries into line with the installation. The string
 * getters go through GetRegString with a cache member each, while the integer settings are read
 * from the key on each call. setProductCode starts the update: InitUserDirInfo compares the
 * install stamps and may drop the user's folder key, then InitPalettePath fills in missing library
 * folders. The order matters, since folders filled in first could be deleted again.
 */
#include "core/settings/qv_regist_class.h"

#include "core/settings/environment_settings.h"
#include "core/settings/registry_layout.h"

#include "qvi.h"

#include <QDir>
#include <QRegularExpression>

namespace sora {

namespace {

constexpr auto Machine = RegistryKey::Machine;
constexpr auto User = RegistryKey::User;

const QString DateFormat = QStringLiteral("yyyy/MM/dd");
const QString TimeFormat = QStringLiteral("hh:mm:ss");

/// "2004/3/5", "2004-03-05" or "2004.03.05"; an invalid date when it is none of these.
QDate parseDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d{4})[/.-](\d{1,2})[/.-](\d{1,2})\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

/// "9:05:07", "09:05" ...; an invalid time when it is none of these.
QTime parseTime(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(),
                 m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
}

QString numbered(const QString &prefix, int index)
{
    return prefix + QString::number(index);
}

} // namespace

// Resolves a relative folder against the machine's root folder; empty and absolute folders, and a
// root that cannot be read, give the input back. With the root "C:/App", "../Lib/" becomes
// "C:/Lib/": cleanPath drops the final slash, so it is put back when the input had one.
QString MachineRelativeFolder(const QString &folder)
{
    if (folder.isEmpty() || QDir::isAbsolutePath(folder))
        return folder;
    QString base;
    if (Qvi_RegGetRootFolder(Machine, base) != 0)
        return folder;
    QString resolved = QDir::cleanPath(base + u'/' + folder);
    if (folder.endsWith(u'/') && !resolved.endsWith(u'/'))
        resolved += u'/';
    return resolved;
}

// A filled cache is returned whatever `root` is, so the first non-empty answer wins. An empty
// answer leaves the cache empty, and the next call reads the registry again; the getters that try
// Machine and then User depend on this.
QString QvRegistClass::GetRegString(RegistryKey::Root root, const TextSetting &decl, QString &cache)
{
    if (!cache.isEmpty())
        return cache;
    QString result;
    if (RegistryKey::check(QLatin1String(decl.key), root) == 0) {
        const RegistryKey key(QLatin1String(decl.key), root);
        result = PeekSetting(key, decl).trimmed();
    }
    cache = result;
    return result;
}

// Takes the machine's folder, or the user's when that is empty, and caches the finished form in
// place of the raw text GetRegString put there. Only the machine's folder is resolved against the
// root; the user's is taken as stored.
QString QvRegistClass::folderProperty(const TextSetting &decl, QString &cache, bool slashWhenEmpty)
{
    QString folder = MachineRelativeFolder(GetRegString(Machine, decl, cache));
    if (folder.isEmpty())
        folder = GetRegString(User, decl, cache);
    // A non-empty folder gets a slash if it lacks one, so "C:/App" becomes "C:/App/". An empty one
    // becomes "/" with slashWhenEmpty and stays empty without it.
    if (folder.isEmpty() ? slashWhenEmpty : !folder.endsWith(u'/'))
        folder += u'/';
    cache = folder;
    return folder;
}

QString QvRegistClass::InstallDir()
{
    return folderProperty(layout::InstallDir, m_InstallDir, true);
}

void QvRegistClass::setProductCode(int vNewValue)
{
    Qvi_RegSetProductCode(vNewValue);
    InitUserDirInfo();
    InitPalettePath();
}

int QvRegistClass::ForceRGBColor() const
{
    const RegistryKey key(QLatin1String(env::Key));
    return PeekSetting(key, env::ForceRGBColor).value_or(*env::ForceRGBColor.defaultValue);
}

void QvRegistClass::setForceRGBColor(int value)
{
    RegistryKey key(QLatin1String(env::Key));
    key.writeInt(QLatin1String(env::ForceRGBColor.name), value);
}

int QvRegistClass::GraphicLibrary() const
{
    const RegistryKey key(QLatin1String(env::Key));
    return PeekSetting(key, env::GraphicLibrary).value_or(*env::GraphicLibrary.defaultValue);
}

void QvRegistClass::setGraphicLibrary(int value)
{
    RegistryKey key(QLatin1String(env::Key));
    key.writeInt(QLatin1String(env::GraphicLibrary.name), value);
}

QString QvRegistClass::ProgramDir()
{
    return folderProperty(layout::ProgramDir, m_ProgramDir, true);
}

QString QvRegistClass::HelpDir()
{
    return folderProperty(layout::HelpDir, m_HelpDir, true);
}

QString QvRegistClass::SampleDir()
{
    return folderProperty(layout::SampleDir, m_SampleDir, false);
}

QString QvRegistClass::UserName()
{
    const QString name = GetRegString(Machine, layout::UserName, m_UserName);
    // The second call can reach the user's key because an empty machine name has left m_UserName
    // empty.
    return name.isEmpty() ? GetRegString(User, layout::UserName, m_UserName) : name;
}

QString QvRegistClass::CompanyName()
{
    const QString name = GetRegString(Machine, layout::CompanyName, m_CompanyName);
    return name.isEmpty() ? GetRegString(User, layout::CompanyName, m_CompanyName) : name;
}

QString QvRegistClass::CurrentVersion()
{
    return GetRegString(Machine, layout::CurrentVersion, m_CurrentVersion);
}

QString QvRegistClass::UserVersion()
{
    return GetRegString(User, layout::UserVersion, m_UserVersion);
}

void QvRegistClass::setUserVersion(const QString &value)
{
    // The cache is set along with the registry, otherwise UserVersion would go on answering the
    // old text.
    m_UserVersion = value;
    RegistryKey key(QLatin1String(layout::VersionInfo));
    key.writeString(QLatin1String(layout::UserVersion.name), value);
}

int QvRegistClass::GetWlakParamCustom(int &EyeHeght, int &direct, int &Sihgt, int &Rise) const
{
    const int missing = RegistryKey::check(QLatin1String(layout::WalkParam), User);
    if (missing != 0)
        return missing;
    const RegistryKey key(QLatin1String(layout::WalkParam));
    const auto readInto = [&key](const IntSetting &decl, int &target) {
        // A value that is absent leaves the caller's variable as it was, so callers can pass their
        // defaults in.
        if (const std::optional<int> v = PeekSetting(key, decl))
            target = *v;
    };
    readInto(layout::WalkEyeHeight, EyeHeght);
    readInto(layout::WalkDirection, direct);
    readInto(layout::WalkSight, Sihgt);
    readInto(layout::WalkThreshold, Rise);
    return 0;
}

int QvRegistClass::SetWlakParamCustom(int EyeHeght, int direct, int Sihgt, int Rise)
{
    // Checked before the key is opened, because opening creates it. The result tells whether the
    // key existed beforehand: non-zero on a first save, although the four values are written all
    // the same.
    const int missing = RegistryKey::check(QLatin1String(layout::WalkParam), User);
    RegistryKey key(QLatin1String(layout::WalkParam));
    key.writeInt(QLatin1String(layout::WalkEyeHeight.name), EyeHeght);
    key.writeInt(QLatin1String(layout::WalkDirection.name), direct);
    key.writeInt(QLatin1String(layout::WalkSight.name), Sihgt);
    key.writeInt(QLatin1String(layout::WalkThreshold.name), Rise);
    return missing;
}

// Gives a stamp only when date and time are both present and valid. "2004/3/5" with "9:05" gives 5
// March 2004, 09:05:00; month 13 matches the pattern but is no valid date and gives nothing.
std::optional<QDateTime> QvRegistClass::InstallStamp(RegistryKey::Root root)
{
    const RegistryKey key(QLatin1String(layout::VersionInfo), root);
    const std::optional<QString> dateText = key.readString(QLatin1String(layout::InstallDate.name));
    const std::optional<QString> timeText = key.readString(QLatin1String(layout::InstallTime.name));
    if (!dateText || !timeText)
        return std::nullopt;
    const QDate date = parseDate(*dateText);
    const QTime time = parseTime(*timeText);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

void QvRegistClass::InitUserDirInfo()
{
    const std::optional<QDateTime> machineStamp = InstallStamp(Machine);
    QString machineVersion;
    {
        const RegistryKey key(QLatin1String(layout::VersionInfo), Machine);
        machineVersion = PeekSetting(key, layout::CurrentVersion).trimmed();
    }
    if (machineVersion.isEmpty())
        machineVersion = QLatin1String(layout::ProgramVersion);
    // Must be read before the machine's stamp is written over it below, or the two would always
    // compare equal.
    const std::optional<QDateTime> userStamp = InstallStamp(User);

    // Only a newer installation discards the user's folder settings: one
    // comparison of date and time together, and nothing without both stamps.
    if (machineStamp && userStamp && *machineStamp > *userStamp)
        RegistryKey::deleteKey(QLatin1String(layout::Directories), User);

    RegistryKey key(QLatin1String(layout::VersionInfo));
    // Copying the machine's stamp makes the two equal, so the next run finds no newer installation
    // and keeps the user's folders. The text is stored in padded form, "2004-3-5" as "2004/03/05".
    if (machineStamp) {
        key.writeString(QLatin1String(layout::InstallDate.name), machineStamp->date().toString(DateFormat));
        key.writeString(QLatin1String(layout::InstallTime.name), machineStamp->time().toString(TimeFormat));
    }
    key.writeString(QLatin1String(layout::UserVersion.name), machineVersion);
}

void QvRegistClass::InitPalettePath()
{
    InitPalettePathEach(QLatin1String(layout::PartsLibDir));
    InitPalettePathEach(QLatin1String(layout::TextureLibDir));
    InitPalettePathEach(QLatin1String(layout::ColorLibDir));
}

// Gives the user the machine's list of library folders for one palette, unless the user already
// has a folder of their own. Entries are numbered from 0 behind the palette's name.
void QvRegistClass::InitPalettePathEach(const QString &sPaletteName)
{
    const QString directories = QLatin1String(layout::Directories);
    // Without this check the opening would create the user's key even when the machine has no
    // folders to copy.
    if (RegistryKey::check(directories, User) == 0) {
        RegistryKey key(directories);
        int kept = 0;
        for (int n = 0; n < layout::UserLibDirSlots; ++n) {
            const std::optional<QString> entry = key.readString(numbered(sPaletteName, n));
            if (!entry)
                continue;
            // Empty entries are removed and not counted. With slot 0 empty and slot 2 filled, slot
            // 0 goes, `kept` is 1 and the machine's list is not used; with only empty slots the
            // list is copied.
            if (entry->isEmpty())
                key.remove(numbered(sPaletteName, n));
            else
                ++kept;
        }
        if (kept > 0)
            return;
    }

    QStringList machineList;
    {
        const RegistryKey key(directories, Machine);
        for (int n = 0; n < layout::MachineLibDirSlots; ++n) {
            const std::optional<QString> entry = key.readString(numbered(sPaletteName, n));
            // Resolved here, while it is known that the entry came from the machine's key; the
            // user's copy then holds the full path whenever the root folder can be read.
            if (entry && !entry->isEmpty())
                machineList.append(MachineRelativeFolder(*entry));
        }
    }
    if (machineList.isEmpty())
        return;
    RegistryKey key(directories);
    // The copies are numbered without gaps: machine entries 0 and 3 become user entries 0 and 1.
    for (int n = 0; n < machineList.size(); ++n)
        key.writeString(numbered(sPaletteName, n), machineList[n]);
}

} // namespace sora
