#pragma once
// The asset table (assets/table.tsv): one row per asset, tab-separated
// columns name, kind, size and recipe. Lines starting with "#" and blank
// lines are ignored. Rows of kind "colour" name a colour ("@name") that the
// drawing recipes below may use. A row of kind "button" names its four state
// files at once: a "#" in its name stands for the state digit 0..3. A row of
// kind "theme" is an icon of the desktop's icon theme: "apps/soraberuta.png"
// is made as hicolor/16x16/apps/soraberuta.png and so on, one PNG a size, into
// the icon folder rather than the program's share folder.

#include <QColor>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>

namespace sora::assetgen {

enum class AssetKind { Picture, Icon, Cursor, Sound, Colour, Button, ThemeIcon };

/// One row of the table.
struct AssetRow {
    int line = 0;        ///< 1-based line in the table file
    QString name;        ///< relative file name, "/" separated, spelled as the program asks for it
    AssetKind kind = AssetKind::Picture;
    QString size;        ///< "WxH" (pictures, cursors, buttons), "WxH" or "WxH:16,32,..." (icons), "<rate>Hz" (sounds)
    QString recipe;      ///< a theme icon may say "as NAME": drawn as the row NAME is
};

/// The parsed table: its asset rows in file order and its named colours.
class AssetTable {
public:
    /// Parses `text`. On a malformed row returns false and sets `error` to
    /// "<line>: <reason>"; the table is then incomplete.
    bool parse(const QString &text, QString &error);

    /// Asset rows in file order (colour rows are not among them).
    const QList<AssetRow> &rows() const { return m_rows; }
    /// Named colours, keyed with their "@".
    const QHash<QString, QColor> &palette() const { return m_palette; }

private:
    QList<AssetRow> m_rows;
    QHash<QString, QColor> m_palette;
};

/// The kind named in the table ("picture", "icon", "cursor", "sound", "colour", "button", "theme").
bool kindFromName(const QString &name, AssetKind &kind);

/// Reads "WxH" into `size`; false when it is not two positive integers.
bool parseCanvasSize(const QString &text, QSize &size);

} // namespace sora::assetgen
