/*
 * Carries the document, option and wizard state through the values of one registry key.
 * WriteExchangeInfo either blanks them or stores the current state; ReadExchangeInfo takes back
 * the general part and returns it as a command line, and ReadWizardExchangeInfo takes back the
 * wizard's part. ReadExchangeInfo has to run first, because it sets the g_WizardID that the wizard
 * read tests.
 */
#include "output/exchange_info.h"

#include "core/basics/path_helpers.h"
#include "core/settings/registry_key.h"
#include "core/start/working_state.h"
#include "output/wizard_data_list.h"
#include "output/wizard_registry.h"
#include "output/wizard_settings.h"

#include <algorithm>

namespace sora {

namespace {

QString name(const IntSetting &decl) { return QString::fromLatin1(decl.name); }
QString name(const TextSetting &decl) { return QString::fromLatin1(decl.name); }

QString readText(const RegistryKey &key, const TextSetting &decl) { return PeekSetting(key, decl); }

} // namespace

ExchangeInfo::ExchangeInfo(WorkingState &state, WizardDataList &wizardData)
    : m_state(state)
    , m_wizardData(wizardData)
{
}

void ExchangeInfo::WriteExchangeInfo(int mode)
{
    using namespace wiz;
    RegistryKey key(QString::fromLatin1(Exchange));
    if (mode == Clear) {
        for (const TextSetting *decl : {&FileName3D, &Option3D, &PreserveFileName})
            key.writeString(name(*decl), QString());
        // A zero ID makes a later ReadWizardExchangeInfo return at once.
        key.writeInt(name(ExchangeWizardID), 0);
        for (const TextSetting *decl : {&ExchangeWizardName, &WizardExeName, &ScriptFileName, &ParamFileName,
                                        &WizardOption})
            key.writeString(name(*decl), QString());
        for (const IntSetting *decl : {&TargetParts, &CurrentParts, &WizardEditMode, &EditFlag3D})
            key.writeInt(name(*decl), 0);
    } else if (mode == ReEdit) {
        // The file to open is the copy in the temp folder, while the document's own path travels
        // separately in PreserveFileName.
        key.writeString(name(FileName3D), m_state.g_MenuTempFolder + u'/' + QLatin1String(HandOverCopyName));
        key.writeString(name(Option3D), QString());
        key.writeString(name(PreserveFileName), m_state.g_CurrentFilePath);
        key.writeInt(name(ExchangeWizardID), g_WizardID);
        key.writeString(name(ExchangeWizardName), g_WizardName);
        key.writeString(name(WizardExeName), g_WizardExePath);
        key.writeString(name(ScriptFileName), g_WizardScriptFile);
        key.writeString(name(ParamFileName), g_WizardParamFile);
        key.writeString(name(WizardOption), QLatin1String(ReEditWizardOption));
        // Stores the position in the wizard data list, not the part index; ReadWizardExchangeInfo
        // converts it back with GetWizardPartsIndex.
        key.writeInt(name(TargetParts), m_wizardData.GetWizardDataPos(m_state.g_SelectedParts));
        key.writeInt(name(CurrentParts), m_state.g_CurrentLevel);
        key.writeInt(name(WizardEditMode), 1);
        key.writeInt(name(EditFlag3D), m_state.g_DocumentModified != 0 ? 2 : 1);
    }
    // Written for every mode, even one that is neither Clear nor ReEdit.
    key.writeInt(name(HideWorkMenu), g_HideWorkMenu);
}

CommandLine ExchangeInfo::ReadExchangeInfo()
{
    using namespace wiz;
    RegistryKey key(QString::fromLatin1(Exchange));
    fileName3D = readText(key, FileName3D);
    option3D = readText(key, Option3D);
    g_PreserveFileName = readText(key, PreserveFileName);
    g_HideWorkMenu = ReadSetting(key, HideWorkMenu) != 0 ? 1 : 0;
    // Only a stored 1 turns edit mode on, whereas any nonzero HideWorkMenu counts as 1.
    g_WizardEditMode = ReadSetting(key, WizardEditMode) == 1 ? 1 : 0;
    m_state.g_DocumentModified = ReadSetting(key, EditFlag3D) > 0 ? 1 : 0;
    g_WizardID = ReadSetting(key, ExchangeWizardID);

    const QString option = option3D.trimmed();
    if (option.isEmpty() || IsStartOption(option)) {
        CommandLine line;
        line.option = option;
        line.file = NormalizeSeparators(fileName3D.trimmed());
        // The count must agree with the file: a blank name means no file argument, not one empty
        // argument.
        line.fileArguments = line.file.isEmpty() ? 0 : 1;
        return line;
    }
    // Not an option of this program: read as the one-line command it makes.
    return SplitCommandLine(option + u' ' + fileName3D);
}

void ExchangeInfo::ReadWizardExchangeInfo()
{
    using namespace wiz;
    // Without a wizard ID, the selected part, the level and the wizard fields keep their present
    // values.
    if (g_WizardID <= 0)
        return;
    RegistryKey key(QString::fromLatin1(Exchange));
    g_WizardName = readText(key, ExchangeWizardName);
    g_WizardExePath = readText(key, WizardExeName);
    g_WizardScriptFile = readText(key, ScriptFileName);
    g_WizardParamFile = readText(key, ParamFileName);
    g_WizardOption = readText(key, WizardOption);
    targetPosition = ReadSetting(key, TargetParts);
    m_state.g_SelectedParts = m_wizardData.GetWizardPartsIndex(targetPosition);
    // A negative stored level is raised to 0.
    m_state.g_CurrentLevel = std::max(0, ReadSetting(key, CurrentParts));
    // The lookup by ID is a fallback, so it must follow the reads above; it runs when either the
    // path or the name came back empty.
    if (g_WizardExePath.isEmpty() || g_WizardName.isEmpty())
        WizardRegistry::GetWizardExePath(g_WizardID, g_WizardName, g_WizardExePath);
}

} // namespace sora
