/*
 * Turns what a drag carries into what a drop on a pane can use, and writes palette items in the
 * text form it reads back. Mime data is first reduced to either one palette item or a list of
 * names; the names are then sorted into addresses and archives to import and local files to drop
 * directly. Both routes classify files through the same extension lookup, so a new format has to
 * be added there first. The functions keep no state between calls: beyond constant tables, the
 * results depend on the arguments, plus a look at the disk for names that came from plain text.
 */
#include "drop_payload.h"

#include "core/basics/path_helpers.h"

#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

namespace sora {

namespace {

bool hasExtension(const QString &name, QLatin1StringView extension)
{
    return name.endsWith(extension, Qt::CaseInsensitive);
}

bool isPartOrDxfName(const QString &name)
{
    // An unrecognised extension gives Unknown, which matches none of the three groups tested here
    // and below, so such a name drops out of each filter.
    const int format = DropFormatOfName(name);
    return format == DropFormat::V3i || format == DropFormat::Qrm || format == DropFormat::Dxf;
}

bool isTextureName(const QString &name)
{
    const int format = DropFormatOfName(name);
    return format == DropFormat::Bitmap || format == DropFormat::TextureBank;
}

bool isColourName(const QString &name) { return DropFormatOfName(name) == DropFormat::ColourFile; }

/// The names of `names` that pass `usable`; only the first unless `all`.
template <class Usable>
QStringList keep(const QStringList &names, bool all, Usable usable)
{
    QStringList kept;
    for (const QString &name : names) {
        if (!usable(name))
            continue;
        kept << name;
        if (!all)
            break;
    }
    return kept;
}

// Ties a payload's kind word to the two codes an item stores. Both codes are needed because
// Material stands for textures as well as both style kinds; the palette kind tells them apart.
struct KindName {
    const char *text;
    DropFileType fileType;
    int paletteKind;
};

// Read in both directions, word to codes when parsing and codes to word when writing, so a row
// added here serves both.
constexpr KindName kKinds[] = {
    {"part", DropFileType::PartFile, PaletteKind::Parts},
    {"texture", DropFileType::Material, PaletteKind::Textures},
    {"colour", DropFileType::Colour, PaletteKind::Colours},
    {"exterior-style", DropFileType::Material, PaletteKind::ExteriorStyles},
    {"interior-style", DropFileType::Material, PaletteKind::InteriorStyles},
};

// The match is exact, case included. The result points into the constant table and stays valid;
// null means an unknown or empty word.
const KindName *kindOfText(const QString &text)
{
    for (const KindName &k : kKinds)
        if (text == QLatin1StringView(k.text))
            return &k;
    return nullptr;
}

// Items with palette kind 0, such as browser or file manager items, match no row and give null.
const KindName *kindOfItem(const DroppedItem &item)
{
    for (const KindName &k : kKinds)
        if (k.fileType == item.fileType && k.paletteKind == item.paletteKind)
            return &k;
    return nullptr;
}

} // namespace

// Tests the end of the name without regard to case: "Chair.V3I" gives V3i, while "chair.v3i.bak"
// gives Unknown. A full path works as well as a bare name.
int DropFormatOfName(const QString &name)
{
    struct Extension {
        QLatin1StringView text;
        int format;
    };
    static const Extension extensions[] = {
        {QLatin1StringView(".qrc"), DropFormat::ColourFile}, {QLatin1StringView(".dxf"), DropFormat::Dxf},
        {QLatin1StringView(".v3i"), DropFormat::V3i},        {QLatin1StringView(".qrm"), DropFormat::Qrm},
        {QLatin1StringView(".bmp"), DropFormat::Bitmap},     {QLatin1StringView(".mtb"), DropFormat::TextureBank},
    };
    for (const Extension &e : extensions)
        if (hasExtension(name, e.text))
            return e.format;
    return DropFormat::Unknown;
}

QStringList GetDroppedFileNames(bool multipleFiles, const QStringList &names)
{
    // Part files ignore `multipleFiles` and shut out the other groups: "a.bmp", "b.v3i", "c.dxf"
    // gives "b.v3i" and "c.dxf". Without parts, "x.qrc", "a.bmp", "b.bmp" with the flag off gives
    // just "a.bmp".
    QStringList kept = keep(names, true, isPartOrDxfName);
    if (kept.isEmpty())
        kept = keep(names, multipleFiles, isTextureName);
    if (kept.isEmpty())
        kept = keep(names, multipleFiles, isColourName);
    return kept;
}

std::optional<DroppedItem> ExplorerItem(const QString &path)
{
    DroppedItem item;
    item.source = DragSourceKind::Explorer;
    item.format = DropFormatOfName(path);
    switch (item.format) {
    case DropFormat::ColourFile: item.fileType = DropFileType::Colour; break;
    case DropFormat::Bitmap:
    case DropFormat::TextureBank: item.fileType = DropFileType::Material; break;
    case DropFormat::V3i:
    case DropFormat::Qrm:
    case DropFormat::Dxf: item.fileType = DropFileType::PartFile; break;
    default: return std::nullopt;
    }
    SplitPath(NormalizeSeparators(path), item.folder, item.name);
    item.picksTarget = true;
    return item;
}

std::optional<DroppedItem> ParsePaletteItem(const QByteArray &payload)
{
    // These defaults stand for lines a payload leaves out, and PaletteItemPayload relies on the
    // one for `target`. The kind has no default, so a palette item without it is refused further
    // down.
    QString source = QStringLiteral("palette");
    QString kindText, path, colourText, target = QStringLiteral("pick");
    for (QString line : QString::fromUtf8(payload).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // Refuses both a line without "=" (-1) and one with an empty key (0); a single such line
        // rejects the whole payload.
        if (equals <= 0)
            return std::nullopt;
        const QString key = line.left(equals);
        // Splits at the first "=" only, so a path such as "/parts/a=b.v3i" stays whole. When a key
        // is repeated, the last value wins.
        const QString value = line.mid(equals + 1);
        if (key == QLatin1StringView("source"))
            source = value;
        else if (key == QLatin1StringView("kind"))
            kindText = value;
        else if (key == QLatin1StringView("path"))
            path = value;
        else if (key == QLatin1StringView("colour"))
            colourText = value;
        else if (key == QLatin1StringView("target"))
            target = value;
    }

    DroppedItem item;
    if (source == QLatin1StringView("browser")) {
        // The file browser lists part files only.
        if (!kindText.isEmpty() && kindText != QLatin1StringView("part"))
            return std::nullopt;
        item.source = DragSourceKind::FileBrowser;
        kindText = QStringLiteral("part");
    } else if (source == QLatin1StringView("palette")) {
        item.source = DragSourceKind::Palette;
    } else {
        return std::nullopt;
    }
    const KindName *kind = kindOfText(kindText);
    if (!kind)
        return std::nullopt;
    item.fileType = kind->fileType;
    item.paletteKind = item.source == DragSourceKind::Palette ? kind->paletteKind : 0;

    if (target == QLatin1StringView("selection"))
        item.picksTarget = false;
    else if (target != QLatin1StringView("pick"))
        return std::nullopt;

    if (!colourText.isEmpty()) {
        bool ok = false;
        // Negative numbers are refused because a negative `sceneColour` means that none was given;
        // index 0 is a valid colour.
        const int colour = colourText.toInt(&ok);
        if (!ok || colour < 0 || item.fileType != DropFileType::Colour)
            return std::nullopt;
        item.sceneColour = colour;
    }
    // A scene colour can stand without a file, and its folder and name then stay empty. Any other
    // item needs a path that yields a file name.
    if (path.isEmpty()) {
        if (item.sceneColour < 0)
            return std::nullopt;
    } else {
        SplitPath(NormalizeSeparators(path), item.folder, item.name);
        if (item.name.isEmpty())
            return std::nullopt;
        // Texture and colour items keep whatever the extension gives, Unknown included; the part
        // rule below does not apply to them.
        item.format = DropFormatOfName(item.name);
        // A palette's part item is a part file unless its name says DXF.
        if (item.fileType == DropFileType::PartFile && item.format != DropFormat::Dxf && item.format != DropFormat::Qrm)
            item.format = DropFormat::V3i;
    }
    return item;
}

// Lines whose value the parser would assume anyway are left out. Scene colour 5 from the colour
// palette, meant for the selection, becomes "source=palette", "kind=colour", "colour=5" and
// "target=selection", one per line.
QByteArray PaletteItemPayload(const DroppedItem &item)
{
    QString text;
    text += QStringLiteral("source=")
        + (item.source == DragSourceKind::FileBrowser ? QStringLiteral("browser") : QStringLiteral("palette")) + u'\n';
    if (item.source != DragSourceKind::FileBrowser) {
        if (const KindName *kind = kindOfItem(item))
            text += QStringLiteral("kind=") + QLatin1StringView(kind->text) + u'\n';
    }
    if (!item.name.isEmpty())
        text += QStringLiteral("path=") + item.path() + u'\n';
    if (item.sceneColour >= 0)
        text += QStringLiteral("colour=") + QString::number(item.sceneColour) + u'\n';
    if (!item.picksTarget)
        text += QStringLiteral("target=selection\n");
    return text.toUtf8();
}

bool IsImportUrl(const QString &name)
{
    // Four characters are enough to cover "https" too, since it begins with "http".
    const QString head = name.left(4).toLower();
    return head == QLatin1StringView("file") || head == QLatin1StringView("http");
}

namespace {

/// The lines of a dropped text that name something: blank lines and, in a
/// URI list, its comment lines ("#...") left out.
QStringList NamesOfText(const QString &text)
{
    QStringList names;
    for (const QString &line : text.split(u'\n')) {
        // Trimming also removes the carriage return that a CRLF text leaves after the split.
        const QString name = line.trimmed();
        if (!name.isEmpty() && !name.startsWith(u'#'))
            names << name;
    }
    return names;
}

/// A name of a URI list as the drops use it: a local file by its path,
/// anything else as its address.
QString NameOfUrl(const QUrl &url) { return url.isLocalFile() ? url.toLocalFile() : url.toString(); }

/// Mozilla's "text/x-moz-url": UTF-16 lines, an address and its title in
/// turns (some senders use UTF-8).
QStringList MozillaUrls(const QByteArray &bytes)
{
    QString text;
    // An address starts with ASCII characters, so in UTF-16 one byte of the first pair is zero:
    // "h" is stored as 0x68 and 0x00 in little-endian order. Text in UTF-8 has no zero there.
    if (bytes.size() >= 2 && bytes.size() % 2 == 0 && (bytes.at(1) == 0 || bytes.at(0) == 0)) {
        text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
    } else {
        text = QString::fromUtf8(bytes);
    }
    // Removes terminating zeros, which trimming would leave attached to the last line.
    text.remove(QChar(0));
    QStringList urls;
    const QStringList lines = text.split(u'\n');
    // Even lines are addresses and odd ones titles. Blank lines must stay in the list until here,
    // because removing them earlier would shift the pairs and turn titles into addresses.
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        const QString line = lines.at(i).trimmed();
        if (!line.isEmpty())
            urls << NameOfUrl(QUrl(line));
    }
    return urls;
}

} // namespace

DropPayload ReadDropPayload(const QMimeData &data)
{
    DropPayload payload;
    // A palette item settles the matter even when it is malformed: the payload then comes back
    // empty rather than falling through to other formats in the same drag.
    if (data.hasFormat(QString::fromLatin1(kPaletteItemMimeType))) {
        payload.paletteItem = ParsePaletteItem(data.data(QString::fromLatin1(kPaletteItemMimeType)));
        return payload;
    }
    // File managers and browsers offer a URI list; browsers also Mozilla's
    // own list, or only a text.
    if (data.hasUrls()) {
        for (const QUrl &url : data.urls())
            if (!url.isEmpty())
                payload.names << NameOfUrl(url);
        // A format that yields no names does not end the search; the next one is tried.
        if (!payload.names.isEmpty())
            return payload;
    }
    for (const char *format : {"text/x-moz-url", "_NETSCAPE_URL"}) {
        if (!data.hasFormat(QLatin1StringView(format)))
            continue;
        payload.names = MozillaUrls(data.data(QLatin1StringView(format)));
        if (!payload.names.isEmpty())
            return payload;
    }
    if (data.hasText()) {
        payload.names = NamesOfText(data.text());
        payload.fromText = !payload.names.isEmpty();
    }
    return payload;
}

bool IsArchiveDropName(const QString &name)
{
    const QString end = name.right(3).toLower();
    return end == QLatin1StringView("lzh") || end == QLatin1StringView("exe");
}

bool IsImportableAddress(const QString &address)
{
    if (!IsImportUrl(address))
        return false;
    // The item's name: after the last "/", without a query or a fragment.
    const QString name = address.mid(address.lastIndexOf(u'/') + 1).toLower();
    // Without a query or fragment indexOf gives -1, and left(-1) returns the whole name.
    // "tools.lzh?x=1" is cut to "tools.lzh" before its last three characters are compared.
    if (IsArchiveDropName(name.left(name.indexOf(QRegularExpression(QStringLiteral("[?#]"))))))
        return true;
    // Searches inside the uncut name, so an ending in the query counts too: in "get?f=chair.v3i"
    // it is found at 11. Requiring more than 0 rules out a name that starts with the ending.
    for (const char *ending : {".qrc", ".bmp", ".mtb", ".v3i", ".qrm", ".dxf"})
        if (name.indexOf(QLatin1StringView(ending)) > 0)
            return true;
    return false;
}

QStringList GetImportedFileNames(const QStringList &names)
{
    QStringList files;
    for (const QString &name : names)
        if (!IsImportUrl(name))
            files << name;
    // Addresses are kept out of this choice so that one naming a part file cannot shut out local
    // textures.
    const QStringList usable = GetDroppedFileNames(true, files);
    QStringList kept;
    // Walks the original list again to restore the dropped order. An importable address, "a.bmp",
    // "b.v3i" and "c.lzh" keep all but "a.bmp", which the part file displaces.
    for (const QString &name : names)
        if (IsImportableAddress(name) || usable.contains(name) || (!IsImportUrl(name) && IsArchiveDropName(name)))
            kept << name;
    return kept;
}

PaneDropPlan PlanPaneDrop(const DropPayload &payload)
{
    PaneDropPlan plan;
    // The plan stays empty for a palette item, so a caller must check `paletteItem` before taking
    // an empty plan to mean nothing usable.
    if (payload.paletteItem)
        return plan;
    QStringList localFiles;
    for (const QString &name : payload.names) {
        if (IsImportUrl(name)) {
            // An address that cannot be imported is skipped here and never tried as a local path.
            if (IsImportableAddress(name))
                plan.imported << name;
            continue;
        }
        const QFileInfo file(name);
        // A text names a file only when it is there; a file list names files.
        if (!file.isAbsolute() || (payload.fromText && !file.isFile()))
            continue;
        // Archives are taken out first because their format is Unknown and GetDroppedFileNames
        // would discard them.
        if (IsArchiveDropName(name))
            plan.imported << name;
        else
            localFiles << name;
    }
    // Part files all, else the first texture, else the first colour file.
    plan.files = GetDroppedFileNames(false, localFiles);
    return plan;
}

bool IsUsableDrop(const QMimeData &data)
{
    // Runs the same reading and planning as a drop would, so the answer agrees with the plan; for
    // text names this includes checking that the files exist.
    const DropPayload payload = ReadDropPayload(data);
    return payload.paletteItem || !PlanPaneDrop(payload).isEmpty();
}

} // namespace sora
