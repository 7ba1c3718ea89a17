#pragma once
// Scripts (.qrs): the line-based text that wizards and plug-ins write to
// hand the engine a scene to build. docs/formats/script.md gives the format.

#include "scene/scene.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace qv {

/// Version of the script format this engine reads; higher ones are refused.
inline constexpr int kScriptVersion = 1;
/// Largest script file read.
inline constexpr qint64 kScriptMaxFileSize = qint64(64) << 20;

/// What a script builds: a scene whose part 0 stands for the part the
/// script is read into, and the current view when the script sets one.
struct LoadedScript {
    std::unique_ptr<Scene> scene;
    std::optional<ViewRecord> viewpoint;
    std::optional<HouseInfo> house;
};

/// Builds the scene a script describes. Nothing is returned unless every
/// line is sound; `error` (when given) then holds the first fault as
/// "line N: reason". `folder` is where relative texture files are looked for
/// first (the script's own folder).
std::optional<LoadedScript> readScript(const QByteArray &text, const QString &folder, QString *error);

/// Reads a script file; a file that cannot be read or is larger than
/// kScriptMaxFileSize fails too.
std::optional<LoadedScript> readScriptFile(const QString &path, QString *error);

} // namespace qv
