#pragma once
// Every value of the settings key "Environment" that the start-up reads,
// declared once: value name as stored (misspellings included), default and
// range. Values without a default are never written by the start-up and are
// used only when present. Readers: the main window's initialisation
// (main_initialisation.cpp), the environment at start (start_environment.cpp)
// and the settings object (qv_regist_class.cpp).

#include "core/settings/setting_decl.h"

#include <cstdint>
#include <limits>

namespace sora::env {

inline constexpr const char *Key = "Environment";

inline constexpr int Int16Min = std::numeric_limits<std::int16_t>::min();
inline constexpr int Int16Max = std::numeric_limits<std::int16_t>::max();
inline constexpr int IntMax = std::numeric_limits<int>::max();
/// Lengths kept as text are in the display unit: above 0 (the options dialog
/// accepts down to the smallest step of any unit, 0.0001 m) up to 1e10.
inline constexpr double LengthMin = 0.0001;
inline constexpr double LengthMax = 1e10;

// ---- graphics, pane layout and display (read by the main window's initialisation)
inline constexpr IntSetting ReusePixelFormat{Key, "ReusePixelFormat", std::nullopt};
inline constexpr IntSetting ShowToolTips{Key, "ShowToolTips", 1};
/// Pane layout 0..5; anything else gives the layout of 5 (top view and perspective).
inline constexpr IntSetting SplitMode{Key, "SplitMode", 5, 0, 5, OutOfRange::UseDefault};
/// Splitter cross in percent; used only when both are present and in range.
inline constexpr IntSetting SplitCrossX{Key, "SplitCrossX", std::nullopt, 0, 100, OutOfRange::UseDefault};
inline constexpr IntSetting SplitCrossY{Key, "SplitCrossY", std::nullopt, 0, 100, OutOfRange::UseDefault};
/// Hidden levels: 0 drawn, 1 translucent, 2 not drawn.
inline constexpr IntSetting PartsDispMode{Key, "PartsDispMode", 2, 0, 2, OutOfRange::UseDefault};
inline constexpr IntSetting FixPersSize{Key, "FixPersSize", 0};
inline constexpr IntSetting FixPersWidth{Key, "FixPersWidth", std::nullopt, 0, IntMax, OutOfRange::UseDefault};
inline constexpr IntSetting FixPersHeight{Key, "FixPersHeight", std::nullopt, 0, IntMax, OutOfRange::UseDefault};
inline constexpr IntSetting ForceModulation{Key, "ForceModulation", 0};
inline constexpr IntSetting UseDrawFactor{Key, "UseDrawFactor", std::nullopt};
/// Read by the settings object with 0 when missing; the initialisation passes
/// it to the engine only when present.
inline constexpr IntSetting ForceRGBColor{Key, "ForceRGBColor", 0};
/// Read by the settings object with 2 when missing; never written by the start-up.
inline constexpr IntSetting GraphicLibrary{Key, "GraphicLibrary", 2};
/// Display unit: 0 mm, 1 cm, 2 m, 3 inch, 4 尺; anything else is millimetres.
inline constexpr IntSetting Unit{Key, "Unit", 0, 0, 4, OutOfRange::UseDefault};
/// Size of the perspective pane, written by the pane layout when missing.
inline constexpr IntSetting PerseWidth{Key, "PerseWidth", std::nullopt};
inline constexpr IntSetting PerseHeight{Key, "PerseHeight", std::nullopt};

// ---- grid, walk-through and navigation (the second group)
inline constexpr IntSetting Shading{Key, "Shading", 4, Int16Min, Int16Max, OutOfRange::UseDefault};
inline constexpr IntSetting GridMode{Key, "GridMode", 11};
inline constexpr IntSetting GravityMode{Key, "GravityMode", 0};
inline constexpr IntSetting BaseSizeMode{Key, "BaseSizeMode", 1};
/// Grid interval and base size in millimetres whatever "Unit" says.
inline constexpr NumberTextSetting GridInterval{Key, "GridInterval", "1000", LengthMin, LengthMax};
inline constexpr IntSetting DisplayViewArea{Key, "DisplayViewArea", 1};
inline constexpr NumberTextSetting BaseSize{Key, "BaseSize", "1000", LengthMin, LengthMax};
inline constexpr NumberTextSetting UnitDegree{Key, "UnitDegree", "15", LengthMin, LengthMax};
inline constexpr IntSetting Polling{Key, "Polling", 1};
inline constexpr IntSetting WalkThroughMode{Key, "WalkThroughMode", 1};
inline constexpr IntSetting WalkThroughMode2{Key, "WalkThroughMode2", 0};
/// Walking eye height and step threshold in millimetres whatever "Unit" says,
/// 0 or more.
inline constexpr NumberTextSetting Tall{Key, "Tall", "1500", 0, LengthMax};
inline constexpr NumberTextSetting Threshold{Key, "Threshold", "450", 0, LengthMax};
inline constexpr IntSetting WalkClickMode{Key, "WalkClickMode", 1};
inline constexpr IntSetting WalkOperateMode{Key, "WalkOperateMode", 1, Int16Min, Int16Max, OutOfRange::UseDefault};
inline constexpr IntSetting LinkWithNavi1{Key, "LinkWithNavi1", 1, Int16Min, Int16Max, OutOfRange::UseDefault};
inline constexpr IntSetting LinkWithNavi2{Key, "LinkWithNavi2", 1, Int16Min, Int16Max, OutOfRange::UseDefault};
/// How the floor tabs and layer lists behave: 0 list mode (a layer is the
/// editing level), 1 floor mode (a layer receives new objects). Written when
/// the mode switches; the start-up does not read it back.
inline constexpr IntSetting PartsLayerMode{Key, "PartsLayerMode", 0, 0, 1, OutOfRange::UseDefault};
/// 1 the palette panel is shown below the panes, 0 hidden; any other stored
/// value is kept as it is and read as hidden.
inline constexpr IntSetting PalettePosition{Key, "PalettePosition", 1};

// ---- the thumbnail file browser
/// The file-kind list's entry of the image and of the model browser (0..2);
/// 0 is written when missing.
inline constexpr IntSetting ImageComboIndex{Key, "ImageComboIndex", 0};
inline constexpr IntSetting ModelComboIndex{Key, "ModelComboIndex", 0};
/// The background colour (0x00BBGGRR) the background browser keeps for the
/// next start when asked to; nothing reads it back yet.
inline constexpr IntSetting BgColor{Key, "BgColor", std::nullopt};

// ---- the environment at start (auto-save, abnormal end, window placement, options)
/// Minutes between auto-saves, 0 off; the options dialog offers 1 to 60.
inline constexpr IntSetting AutoSaveInterval{Key, "AutoSaveInterval", 10, 0, 60, OutOfRange::UseDefault};
/// 0 save as soon as the interval has passed, 1 at the next operation.
inline constexpr IntSetting AutoSaveExecTiming{Key, "AutoSaveExecTiming", 0, 0, 1, OutOfRange::UseDefault};
/// 1 while a run is going on; the orderly shut-down writes 0.
inline constexpr IntSetting SystemAbend{Key, "SystemAbend", 0};
/// Window placement in pixels; a negative top becomes 0, the left is free.
inline constexpr IntSetting MainWindowTop{Key, "MainWindowTop", 0, 0, IntMax, OutOfRange::Clamp};
inline constexpr IntSetting MainWindowLeft{Key, "MainWindowLeft", 0};
/// The defaults shrink to 640 x 480 on a screen smaller than 800 x 600.
inline constexpr IntSetting MainWindowWidth{Key, "MainWindowWidth", 800, 1, IntMax, OutOfRange::UseDefault};
inline constexpr IntSetting MainWindowHeight{Key, "MainWindowHeight", 600, 1, IntMax, OutOfRange::UseDefault};
/// 0 normal, 1 minimised, 2 maximised.
inline constexpr IntSetting WindowState{Key, "WindowState", 0, 0, 2, OutOfRange::UseDefault};
inline constexpr IntSetting WalkThroughPanel{Key, "WalkThroughPanel", 1};
/// Texture files written beside VRML output: 0 JPEG, 1 BMP, 3 PNG.
inline constexpr IntSetting VRMLTextureFormat{Key, "VRMLTextureFormat", 0};
/// The VRML output option; without it the engine's default holds (not written).
inline constexpr IntSetting VRMLOutput{Key, "VRMLOutput", std::nullopt};
/// The engine's numbers; a missing one is written with the engine's present value.
inline constexpr IntSetting LODLevel{Key, "LODLevel", std::nullopt};
inline constexpr IntSetting LODPartsDepth{Key, "LODPartsDepth", std::nullopt, 0, IntMax, OutOfRange::UseDefault};

// ---- the options dialog's other page (written by its OK; readers named)
/// 1 ask before re-editing a floor plan, 0 do not (the floor-plan re-edit).
inline constexpr IntSetting ShowWizardDeleteDialog{Key, "ShowWizardDeleteDialog", 1};
/// 1 downloads dropped from the browser start at once, 0 ask first.
inline constexpr IntSetting AutoDownload{Key, "AutoDownload", 0};
/// Kept as loaded: the dialog never shows it.
inline constexpr IntSetting PelnorCompatible{Key, "PelnorCompatible", 0};

} // namespace sora::env
