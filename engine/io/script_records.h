#pragma once
// The records that a script's table lines and shape parameters describe,
// read from a line's arguments (docs/formats/script.md). Each throws
// ScriptError on a fault.

#include "script_line.h"

#include "scene/materials.h"
#include "scene/shape.h"

#include <functional>

namespace qv {

/// `colour KEY NAME R G B [options]`, the line taken up to KEY.
Colour readScriptColour(ScriptLine &line);
/// `texture KEY FILE [options]`, the line taken up to KEY. A relative FILE
/// that exists in `folder` becomes its full path.
Texture readScriptTexture(ScriptLine &line, const QString &folder);
/// `light NAME TYPE [options]`; lengths are multiplied by `mmPerUnit`.
Light readScriptLight(ScriptLine &line, double mmPerUnit);
/// `eye X Y Z direction X Y Z [options]` of the view lines. `extra`, when
/// given, takes the options the view lines do not know (it reads their
/// values and answers true) before they fail the line.
ViewRecord readScriptView(ScriptLine &line, double mmPerUnit,
                          const std::function<bool(const QString &option)> &extra = {});
/// `params NAME VALUE ...`: `params` of a shape of `type`, changed by the line.
ShapeParams readScriptParams(ScriptLine &line, ShapeType type, ShapeParams params);

} // namespace qv
