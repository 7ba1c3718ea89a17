#pragma once
// The Environment values the main window's initialisation keeps for the
// program (the ones it only hands to the engine live in the engine). Read at
// the first start and again at every document reset.

#include <QString>

#include <array>

namespace sora {

struct EnvironmentValues {
    int g_GraphicLibrary = 0;       ///< kind reported by the engine; 1 OpenGL
    qint16 g_PaneLayout = 5;        ///< "SplitMode"
    qint16 SavedSplitCrossX = 0;    ///< "SplitCrossX" in percent; 0 when either is missing
    qint16 SavedSplitCrossY = 0;
    int showToolTips = 1;           ///< "ShowToolTips"; read, without further effect
    int g_PartsDispMode = 2;        ///< "PartsDispMode": 0 show all, 1 translucent, 2 hidden
    qint16 g_VovUdoardInstalled = 0; ///< -1 when the texture and background program is installed (core/start/sibling_programs.h)
    int fixPersSize = 0;            ///< "FixPersSize"
    int fixPersWidth = 0;           ///< "FixPersWidth", pixels (read when FixPersSize is 1)
    int fixPersHeight = 0;          ///< "FixPersHeight"
    int unit = 0;                   ///< "Unit", the display unit given to the engine
    QString g_LengthFormat = QStringLiteral("####0.0"); ///< number format of lengths in the unit
    float g_MinLength = 0.1f;       ///< smallest length accepted in size boxes, display unit
    QString g_BitmapFolder;         ///< program folder + "bitmap/"

    qint16 g_DragDrawFlags = 4;     ///< "Shading"
    qint16 g_GravityMode = 0;       ///< -1 when "GravityMode" is not 0
    float gridInterval = 1000;      ///< "GridInterval", millimetres
    qint16 g_DisplayViewArea = -1;  ///< -1 when "DisplayViewArea" is not 0
    qint16 g_WalkThroughMode2 = 0;  ///< -1 when "WalkThroughMode2" is not 0
    float g_Tall = 1500;            ///< "Tall", the walking eye height, millimetres
    float g_Threshold = 450;        ///< "Threshold", the step threshold, millimetres
    int g_WalkClickMode = 1;
    qint16 g_WalkOperateMode = 1;
    std::array<qint16, 2> g_LinkWithNavi{1, 1}; ///< "LinkWithNavi1", "LinkWithNavi2"
};

} // namespace sora
