/*
 * Moves the spreadsheet link between the settings key and a TallySheetLink. load lays the stored
 * values over the defaults, and save writes them back under the same names.
 */
#include "output/excel_link_settings.h"

#include "core/settings/registry_key.h"

namespace sora {

TallySheetLink TallySheetLink::defaults(const QString &installDir)
{
    TallySheetLink link;
    // The template name holds Japanese characters, so it needs fromUtf8, unlike the Latin-1 key
    // names.
    link.file = installDir + QString::fromUtf8(excel_link::DefaultTemplate);
    return link;
}

std::optional<TallySheetLink> TallySheetLink::load(const QString &installDir)
{
    if (RegistryKey::check(QString::fromLatin1(excel_link::Key), RegistryKey::User) != 0)
        return std::nullopt;
    const RegistryKey key(QString::fromLatin1(excel_link::Key));
    TallySheetLink link = defaults(installDir);
    // A missing value must leave the template from defaults() in place, since the declaration
    // itself cannot know the install folder.
    if (key.has(QString::fromLatin1(excel_link::File.name)))
        link.file = PeekSetting(key, excel_link::File);
    // Dereferencing defaultValue requires the declaration to carry one, as these four do; a
    // missing StartR gives 10.
    link.startRow = PeekSetting(key, excel_link::StartR).value_or(*excel_link::StartR.defaultValue);
    link.startColumn = PeekSetting(key, excel_link::StartC).value_or(*excel_link::StartC.defaultValue);
    link.sumRow = PeekSetting(key, excel_link::SumR).value_or(*excel_link::SumR.defaultValue);
    link.sumColumn = PeekSetting(key, excel_link::SumC).value_or(*excel_link::SumC.defaultValue);
    return link;
}

void TallySheetLink::save() const
{
    RegistryKey key(QString::fromLatin1(excel_link::Key));
    key.writeString(QString::fromLatin1(excel_link::File.name), file);
    key.writeInt(QString::fromLatin1(excel_link::StartR.name), startRow);
    key.writeInt(QString::fromLatin1(excel_link::StartC.name), startColumn);
    key.writeInt(QString::fromLatin1(excel_link::SumR.name), sumRow);
    key.writeInt(QString::fromLatin1(excel_link::SumC.name), sumColumn);
}

} // namespace sora
