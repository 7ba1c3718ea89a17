#pragma once
// Texture banks (.mtb): a texture picture with the values it is laid on with
// and the maker's descriptive attributes. docs/formats/mtb.md gives the
// layout.

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>

namespace qv {

/// The record a bank gives for one of its textures (GetTextureData).
struct TextureBankInfo {
    /// Bits of `fixedFlags`: which of the three choices the bank fixes.
    enum Fixed : std::uint32_t { FixedObject = 1, FixedMethod = 2, FixedDirection = 4 };

    std::int32_t textureNumber = 1; ///< in: the texture asked for; a bank holds texture 1
    std::uint32_t fixedFlags = 0;   ///< Fixed bits
    std::int32_t objectIndex = 0;   ///< 0 whole, 1 element, 2 shape, 3 face
    std::int32_t methodIndex = 0;   ///< 0 planar, 1 cylinder, 2 sphere, 3 box, 4 replace
    std::int32_t directionIndex = 0; ///< 0 Z axis, 1 Y axis, 2 X axis
    std::int32_t sizeMode = 0;      ///< 0: width and height are repeat counts; otherwise sizes in mm
    double width = 0;
    double height = 0;
    std::uint32_t flags = 0;        ///< texture flags (1 shaded, 2 black transparent, 4 seal)
    std::array<std::uint8_t, 24> reserved{}; ///< kept as written; the program reads none of it
    QString text;                   ///< free text of the record; the program reads none of it

    friend bool operator==(const TextureBankInfo &, const TextureBankInfo &) = default;
};

/// An attribute's value: text, or a number ("金額", the price).
using TextureBankAttribute = std::variant<QString, std::int32_t>;

/// The whole content of a bank file.
struct TextureBank {
    QImage picture;                 ///< the texture; written as a 24-bit BMP
    TextureBankInfo info;           ///< texture number 1
    /// By key ("メーカー名", "名称", "型番", "金額", "備考", "コメント" or any other).
    std::map<QString, TextureBankAttribute> attributes;
};

/// Format version this engine writes; banks of a higher version are refused.
inline constexpr std::uint32_t kTextureBankVersion = 1;

/// Writes `bank` to `path` through a temporary file beside it, which takes
/// the place of `path` only when all was written. Refuses a null picture,
/// an empty attribute key and keys or texts over 65,536 bytes of UTF-8.
/// False on failure with a message in `error` when given; `path` is then
/// left as it was.
bool writeTextureBank(const QString &path, const TextureBank &bank, QString *error = nullptr);

/// The bytes writeTextureBank writes; empty when it would refuse.
QByteArray textureBankBytes(const TextureBank &bank, QString *error = nullptr);

/// Reads a bank file. Nothing is returned unless the whole file is sound: a
/// missing, truncated, damaged or newer-version file, a plain picture
/// without the bank's record, gives nullopt and a message in `error`.
std::optional<TextureBank> readTextureBank(const QString &path, QString *error = nullptr);

/// The same for a bank held in memory.
std::optional<TextureBank> readTextureBankData(const QByteArray &data, QString *error = nullptr);

} // namespace qv
