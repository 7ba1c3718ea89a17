#pragma once
// The starter library's table (assets/library.tsv): what the generator makes
// in the share folder. One row per line, columns separated by one tab; blank
// lines and lines starting with "#" are skipped. The first column is the
// row's kind; the columns after it are told at the top of the table file.
//
// Shape and place rows belong to the part or sample row above them, an
// action row to the part row above it. Lengths
// are millimetres; colours "#rrggbb".

#include <QColor>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace sora::librarygen {

/// One shape of a part or sample, as the script names it.
struct ShapeRow {
    QString type;          ///< script shape type: cuboid, sphere, cylinder, pole, ring, wall, roof
    double at[3] = {};     ///< middle of the shape's bottom before its rotation, mm
    double size[3] = {};   ///< width, depth, height, mm
    QColor colour;
    QStringList params;    ///< "name value" pairs for the script's params line
    double rotation[3] = {}; ///< degrees about X, Y, Z
};

/// A part placed in a sample document: the shapes of a part row of the
/// table, at a place and turned about the vertical axis.
struct PlaceRow {
    QString file;          ///< the part row's file
    double at[3] = {};     ///< mm
    double turn = 0;       ///< degrees about Z
};

/// The action a part plays when clicked in the walk-through: from where it
/// stands to a pose turned and slid from there, and (by its type) back.
struct ActionRow {
    int type = 3;          ///< 1 forwards then back to the start, 2 forwards and back, 3 forwards and rest
    double turn[3] = {};   ///< degrees about X, Y, Z at the end pose
    double slide[3] = {};  ///< mm along X, Y, Z at the end pose
    double seconds = 1;    ///< time to the end pose
};

/// A part file of the palette or a sample document.
struct ItemRow {
    int line = 0;
    QString file;          ///< relative to the share folder; .v3i or .qrm
    QString name;          ///< the part's name
    QString comment;       ///< the file's comment
    int preview = 128;     ///< side of the square preview picture, pixels
    QMap<QString, QString> attributes; ///< maker, name, model, price, remark
    bool sample = false;   ///< a whole document (sample row) rather than a part
    QList<ShapeRow> shapes;
    QList<PlaceRow> places;
    std::optional<ActionRow> action; ///< parts only
};

/// A texture picture or a texture bank.
struct TextureRow {
    int line = 0;
    QString file;          ///< .bmp or .mtb
    int size = 0;          ///< side in pixels, a power of two
    QString recipe;        ///< see texturePainterRecipes()
    QColor base, accent;
    bool bank = false;
    int sizeMode = 0;      ///< banks: 0 repeat counts, 1 sizes in mm
    double width = 0, height = 0;
    /// Banks: the choices they bring (target 0..3, method 0..4, direction
    /// 0..2), which of them they fix (bits 1, 2, 4) and the texture flags.
    int target = 0, method = 0, direction = 0, fixed = 0, flags = 0;
    /// Banks: the maker's attributes by key; "金額" holds a whole number.
    QMap<QString, QString> attributes;
};

/// A background picture.
struct BackgroundRow {
    int line = 0;
    QString file;          ///< .bmp
    QSize size;
    QString recipe;        ///< see backgroundRecipes()
};

/// A style pack: the picture of a whole look of the outside or of a room.
struct StylePackRow {
    int line = 0;
    QString file;          ///< .bmp
    QSize size;
    QString recipe;        ///< see stylePackRecipes()
    QColor wall, trim, accent;
};

/// A colour file of the colour palette.
struct ColourRow {
    int line = 0;
    QString file;          ///< .qrc
    QString name;          ///< the colour's name, stored inside the file
    QColor colour;
    double opacity = 100;  ///< percent
    double highlight = 30; ///< percent
};
/// One light of a light-setting file; the rows of one file give its lights
/// in their order.
struct LightRow {
    int line = 0;
    QString file;          ///< .mlt
    QString name;
    int type = 0;          ///< 0 parallel, 1 point, 2 spot
    QColor colour;
    double ambient = 0;    ///< percent
    double elevation = 0, direction = 0; ///< degrees
    double position[3] = {}; ///< point and spot lights, mm
    double spotAngle = 30;   ///< degrees
};

/// A folder to make; with a caption, a tab folder with its "tabname.txt".
struct FolderRow {
    QString path;          ///< ends in "/"
    QString caption;       ///< empty: no tabname.txt
};

/// A string value of the machine-wide settings file.
struct SettingRow {
    QString section, name, value;
    bool integer = false; ///< a 32-bit integer value (a "setting-int" row)
};

struct LibraryTable {
    QList<SettingRow> settings;
    QList<FolderRow> folders;
    QList<ItemRow> items;
    QList<TextureRow> textures;
    QList<BackgroundRow> backgrounds;
    QList<StylePackRow> stylePacks;
    QList<ColourRow> colours;
    QList<LightRow> lights;
    /// The folders the generator owns whole: emptied before each run.
    QStringList ownedFolders;

    /// The part row whose file is `file`; null when none.
    const ItemRow *part(const QString &file) const;
};

/// Reads the table. Nothing, with `error` set to "row N: reason", when a row
/// is faulty (N the line in the file).
std::optional<LibraryTable> readLibraryTable(const QByteArray &text, QString *error);

/// The drawing recipes of textures, of backgrounds and of style packs.
QStringList texturePainterRecipes();
QStringList backgroundRecipes();
QStringList stylePackRecipes();

} // namespace sora::librarygen
