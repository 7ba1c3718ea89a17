#pragma once
// The layout of a group's attribute text as the part property dialog (and
// the attribute dialog) read and write it: four fields back to back, each
// left-aligned and padded with spaces to its width.
//
//   characters   1-48   name           (48)
//               49-96   model number   (48)
//               97-112  price          (16)
//              113-256  remark        (144)
//
// Widths count UTF-16 code units, as the text boxes limiting the entries do.

#include <QString>

#include <array>

namespace sora {

class AttributeText {
public:
    enum Field { Name, ModelNumber, Price, Remark };
    static constexpr int kFieldCount = 4;
    static constexpr std::array<int, kFieldCount> kWidths{48, 48, 16, 144};
    static constexpr int kLength = 256;
    /// The longest maker name the dialog takes: as long as a product name,
    /// which keeps the product-page query short.
    static constexpr int kMakerWidth = 48;

    using Fields = std::array<QString, kFieldCount>;

    /// The four fields of `text`, each without the spaces before and after
    /// it (spaces only: other blanks are the user's). A shorter text gives
    /// what it holds, the missing fields empty.
    static Fields split(const QString &text);

    /// The 256-character text of the four fields, each padded with spaces to
    /// its width; a longer field is cut to its width, never within a
    /// surrogate pair.
    static QString compose(const Fields &fields);
};

} // namespace sora
