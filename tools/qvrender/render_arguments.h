#pragma once
// The renderer's command line: the snapshot file and the picture's size,
// as the program passes them: FILE -w WIDTH -h HEIGHT.

#include <QString>
#include <QStringList>

#include <optional>

namespace qvrender {

struct RenderRequest {
    QString snapshot;
    int width = 0;
    int height = 0;
    friend bool operator==(const RenderRequest &, const RenderRequest &) = default;
};

/// The largest width or height accepted, in pixels.
inline constexpr int kMaxPictureSide = 32767;

/// Reads the arguments after the program's name: one file name and the two
/// sizes, positive whole numbers up to kMaxPictureSide, in any order.
/// nullopt with `error` saying what is wrong otherwise.
std::optional<RenderRequest> parseRenderArguments(const QStringList &arguments, QString *error = nullptr);

/// How the program is called, for the message of a bad command line.
QString renderUsage();

} // namespace qvrender
