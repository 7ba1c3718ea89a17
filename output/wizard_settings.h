#pragma once
// The stored values of the wizards and plug-ins: the registration counts the
// installer writes, the two menu switches of "Environment", and the record
// "ExchangeInfo" that this program and its companion programs hand each
// other across a restart.

#include "core/settings/setting_decl.h"

namespace sora::wiz {

inline constexpr const char *WizardKey = "WIZARD";
inline constexpr const char *PlugInKey = "PLUGIN";
/// Number of registered wizards; a missing one reads as 0.
inline constexpr IntSetting WizardNum{WizardKey, "WizardNum", 0};
/// Number of registered plug-ins; a missing one reads as 0.
inline constexpr IntSetting PluginNum{PlugInKey, "PluginNum", 0};
/// Values of one wizard's sub-key.
inline constexpr const char *WizardID = "WizardID";
inline constexpr const char *WizardExePath = "ExePath";
inline constexpr const char *WizardIcon = "Icon";
inline constexpr const char *WizardName = "WizardName";

/// "Environment": whether wizard entries and the plug-in shape entry may be offered.
inline constexpr IntSetting WizardMenuShow{"Environment", "WizardMenuShow", 1};
inline constexpr IntSetting PluginMenuShow{"Environment", "PluginMenuShow", 1};

// ---- "ExchangeInfo"
inline constexpr const char *Exchange = "ExchangeInfo";
inline constexpr TextSetting FileName3D{Exchange, "3DFileName", ""};
inline constexpr TextSetting Option3D{Exchange, "3DOption", ""};
inline constexpr TextSetting PreserveFileName{Exchange, "PreserveFileName", ""};
inline constexpr IntSetting ExchangeWizardID{Exchange, "WizardID", 0};
inline constexpr TextSetting ExchangeWizardName{Exchange, "WizardName", ""};
inline constexpr TextSetting WizardExeName{Exchange, "WizardExeName", ""};
inline constexpr TextSetting ScriptFileName{Exchange, "ScriptFileName", ""};
inline constexpr TextSetting ParamFileName{Exchange, "ParamFileName", ""};
inline constexpr TextSetting WizardOption{Exchange, "WizardOption", ""};
/// Position of the re-edited part among the document's wizard data; -1 none.
inline constexpr IntSetting TargetParts{Exchange, "TargetParts", -1};
inline constexpr IntSetting CurrentParts{Exchange, "CurrentParts", 0};
inline constexpr IntSetting WizardEditMode{Exchange, "WizardEditMode", 0};
/// 0 the document was not edited on this side; 1 or 2 it was.
inline constexpr IntSetting EditFlag3D{Exchange, "3DEditFlg", 0};
inline constexpr IntSetting HideWorkMenu{Exchange, "HideWorkMenu", 0};

/// The option a re-edit hands to the wizard program.
inline constexpr const char *ReEditWizardOption = "/krm2002";
/// The copy of the document a re-edit leaves in the hand-over folder.
inline constexpr const char *HandOverCopyName = "~qrpriv.v3i";

} // namespace sora::wiz
