#pragma once
// Style packs: a set of materials that replaces those of the house's
// exterior (walls, roofs ...) or interior at once. A pack is a picture file
// of the style-pack palette (its thumbnail) with a text file of the same
// base name and the extension ".qsp" beside it, which names the materials
// by the names of the parts they go to. docs/formats/style-pack.md gives
// the format.

#include "revision.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

class Scene;

enum class StylePackKind { Exterior, Interior };

/// Format version this engine reads; packs of a higher version are refused.
inline constexpr int kStylePackVersion = 1;

/// One line of a pack: the parts whose names match `pattern` get a texture
/// (`textureFile`, with the tile size when given) or a colour.
struct StylePackRule {
    QString pattern;      ///< "*" any text, "?" one character, otherwise exact
    QString textureFile;  ///< absolute path; empty for a colour rule
    float tileWidth = 0;  ///< mm; 0: the picture once across the face
    float tileHeight = 0;
    int red = 0, green = 0, blue = 0; ///< 0..255, for a colour rule
    bool isColour() const { return textureFile.isEmpty(); }
};

struct StylePack {
    StylePackKind kind = StylePackKind::Exterior;
    std::vector<StylePackRule> rules; ///< in the file's order; the first match wins
};

/// The definition file of the pack whose picture is `picturePath`: the same
/// folder and base name, extension ".qsp".
QString stylePackDefinitionPath(const QString &picturePath);

/// Reads a definition from its text. Texture files are taken relative to
/// `folder` unless absolute. None, with a message in `error` when given,
/// for a missing or wrong first line, a newer version, a missing or unknown
/// kind, or a rule line with missing or bad fields; lines of other
/// keywords are skipped.
std::optional<StylePack> parseStylePack(const QByteArray &text, const QString &folder, QString *error = nullptr);
/// Reads the definition file at `path`.
std::optional<StylePack> readStylePack(const QString &path, QString *error = nullptr);

/// True when `name` matches `pattern` ("*" any text, "?" one character).
bool stylePatternMatches(const QString &pattern, const QString &name);

/// What a conversion changed, for its undo: each part's materials before.
struct MaterialConversion {
    struct Entry {
        int part = -1;
        std::uint64_t id = 0; ///< the part's id, so a part that took its index later is left alone
        int colour = -1;
        int texture = -1;
    };
    std::vector<Entry> entries;
};

/// Gives every part but part 0 whose name matches a rule of `pack` that
/// rule's material (a texture replaces the part's colour's texture; a
/// colour takes the part's texture away). Textures and colours are made once
/// per rule. The parts' materials before, for the undo.
MaterialConversion applyStylePack(Scene &scene, const StylePack &pack);

/// Puts back what `conversion` changed, on the parts that are still the
/// same parts.
void undoMaterialConversion(Scene &scene, const MaterialConversion &conversion);

} // namespace qv
