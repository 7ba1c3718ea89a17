#pragma once
// Turns the rows of the asset table into files: pictures (.bmp, .png, .jpg),
// icons (.ico plus a .png twin of the largest size), cursors (.cur), tool-bar
// buttons (one opaque picture per display state), sounds (16-bit PCM .wav)
// and the desktop's theme icons (one PNG per size, written apart from the rest).

#include "asset_table.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace sora::assetgen {

/// One file made from a row: its relative name and its bytes.
struct GeneratedFile {
    QString name;
    QByteArray bytes;
};

class AssetGenerator {
public:
    /// The generator keeps a reference: `table` must outlive it.
    explicit AssetGenerator(const AssetTable &table) : m_table(table) {}

    /// The relative names of the files that `row` makes, in the order made.
    static QStringList outputNames(const AssetRow &row);

    /// Makes the files of `row`. False with `error` set when its size or recipe is bad.
    bool build(const AssetRow &row, QList<GeneratedFile> &files, QString &error) const;

    /// Makes the files of every row but the theme icons and writes them below
    /// `folder`, creating sub-folders. Stops at the first bad row (error
    /// "<line>: <name>: <reason>") or unwritable file. `written` receives the
    /// relative names written.
    bool writeAll(const QString &folder, QStringList &written, QString &error) const;
    /// The same for the theme icons only: `folder` is the icon folder
    /// (share/icons), below which they land as hicolor/<size>x<size>/<name>.
    bool writeThemeIcons(const QString &folder, QStringList &written, QString &error) const;
    /// The same for `rows` made outside the table (they use its colours).
    bool writeRows(const QList<AssetRow> &rows, const QString &folder, QStringList &written, QString &error) const;

    /// Icon sizes used when an icon row names none.
    static QList<int> defaultIconSizes() { return {16, 24, 32, 48, 256}; }
    /// Theme icon sizes used when a theme row names none: the sizes desktops
    /// look for in the hicolor theme.
    static QList<int> defaultThemeIconSizes() { return {16, 22, 24, 32, 48, 64, 128, 256}; }

private:
    /// The row a theme icon's "as NAME" names, or null.
    const AssetRow *drawnAs(const AssetRow &row) const;
    bool buildThemeIcon(const AssetRow &row, QList<GeneratedFile> &files, QString &error) const;

    const AssetTable &m_table;
};

} // namespace sora::assetgen
