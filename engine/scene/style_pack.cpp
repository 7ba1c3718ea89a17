/*
 * Turns a pack's text into an ordered list of rules and gives each matching part of a scene the
 * material of the first rule that fits its name. Reading stops at the first bad line and yields no
 * pack, so applyStylePack works on complete rules. Applying returns the index, id and former
 * materials of the parts it changed, and undoMaterialConversion depends on that record to put them
 * back.
 */
#include "style_pack.h"

#include "materials.h"
#include "part.h"
#include "scene.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

#include <map>

namespace qv {

namespace {

const QString kFirstLine = QStringLiteral("soraberuta style pack");

// Returns false in every case, so a bool reader can return the call itself; readers of an optional
// drop the result with a comma and return std::nullopt.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Writes value even when it returns false (300 is stored, then refused), so a rule that failed
// must be dropped, as parseStylePack does.
bool readColourByte(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= 0 && value <= 255;
}

// toFloat accepts the words inf and nan, hence the isfinite test. Zero is refused because a tile
// width of 0 means that no size was given.
bool readLength(const QString &text, float &value)
{
    bool ok = false;
    value = text.toFloat(&ok);
    return ok && std::isfinite(value) && value > 0;
}

/// One rule line split in fields; false with the message when it is bad.
bool readRule(const QStringList &fields, const QString &folder, StylePackRule &rule, QString *error, int lineNo)
{
    const QString where = QStringLiteral("line %1: ").arg(lineNo);
    if (fields[0] == QLatin1String("texture")) {
        // Three fields leave the tile size at 0, five give both lengths; a width alone makes four
        // and is refused. Fields are split at blanks, so neither a pattern nor a file name can
        // hold one.
        if (fields.size() != 3 && fields.size() != 5)
            return fail(error, where + QStringLiteral("a texture line is: texture <pattern> <file> [<width> <height>]"));
        rule.pattern = fields[1];
        const QString file = fields[2];
        // With folder /packs/a, the field ../tex/oak.png becomes /packs/tex/oak.png.
        rule.textureFile = QDir::cleanPath(QFileInfo(file).isAbsolute() ? file : QDir(folder).filePath(file));
        if (fields.size() == 5
            && (!readLength(fields[3], rule.tileWidth) || !readLength(fields[4], rule.tileHeight)))
            return fail(error, where + QStringLiteral("the tile size is two lengths above 0 in mm"));
        return true;
    }
    if (fields.size() != 5)
        return fail(error, where + QStringLiteral("a colour line is: colour <pattern> <red> <green> <blue>"));
    rule.pattern = fields[1];
    if (!readColourByte(fields[2], rule.red) || !readColourByte(fields[3], rule.green)
        || !readColourByte(fields[4], rule.blue))
        return fail(error, where + QStringLiteral("colour values are whole numbers 0..255"));
    return true;
}

} // namespace

QString stylePackDefinitionPath(const QString &picturePath)
{
    // Only the last extension is dropped: oak.v2.png leads to oak.v2.qsp.
    const QFileInfo info(picturePath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".qsp"));
}

std::optional<StylePack> parseStylePack(const QByteArray &text, const QString &folder, QString *error)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    StylePack pack;
    bool headerSeen = false, kindSeen = false;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // trimmed also takes off the carriage return that CRLF line ends leave before the split.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!headerSeen) {
            // The blank after the title is required, so a title without a version is already
            // refused here.
            if (!line.startsWith(kFirstLine + QLatin1Char(' ')))
                return fail(error, QStringLiteral("not a style pack")), std::nullopt;
            bool ok = false;
            const int version = line.mid(kFirstLine.size() + 1).trimmed().toInt(&ok);
            if (!ok || version < 1)
                return fail(error, QStringLiteral("a damaged version")), std::nullopt;
            if (version > kStylePackVersion)
                return fail(error, QStringLiteral("written by a newer version (%1)").arg(version)), std::nullopt;
            headerSeen = true;
            continue;
        }
        const QStringList fields = line.split(blanks);
        if (fields[0] == QLatin1String("kind")) {
            if (fields.size() != 2)
                return fail(error, QStringLiteral("line %1: kind exterior or kind interior").arg(i + 1)), std::nullopt;
            if (fields[1] == QLatin1String("exterior"))
                pack.kind = StylePackKind::Exterior;
            else if (fields[1] == QLatin1String("interior"))
                pack.kind = StylePackKind::Interior;
            else
                return fail(error, QStringLiteral("line %1: unknown kind %2").arg(i + 1).arg(fields[1])), std::nullopt;
            kindSeen = true;
        } else if (fields[0] == QLatin1String("texture") || fields[0] == QLatin1String("colour")) {
            StylePackRule rule;
            if (!readRule(fields, folder, rule, error, i + 1))
                return std::nullopt;
            pack.rules.push_back(rule);
        }
        // Lines of other keywords belong to later versions' additions.
    }
    if (!headerSeen)
        return fail(error, QStringLiteral("not a style pack")), std::nullopt;
    // StylePack starts out as Exterior, so without this test a pack that names no kind would pass
    // as an exterior one. A pack without rules is accepted.
    if (!kindSeen)
        return fail(error, QStringLiteral("the pack names no kind")), std::nullopt;
    return pack;
}

std::optional<StylePack> readStylePack(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("%1 cannot be read").arg(path)), std::nullopt;
    return parseStylePack(file.readAll(), QFileInfo(path).absolutePath(), error);
}

// The name is matched whole and with case: roof? fits roof1 but neither roof nor roof12, and *
// also fits no text at all.
bool stylePatternMatches(const QString &pattern, const QString &name)
{
    // Only "*" and "?" are special: brackets and the rest stand for themselves.
    QString re;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            re += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            re += QLatin1Char('.');
        else
            re += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(re)).match(name).hasMatch();
}

MaterialConversion applyStylePack(Scene &scene, const StylePack &pack)
{
    MaterialConversion conversion;
    std::map<std::size_t, int> made; // rule -> its texture or colour
    // Makes a rule's material on first use, so a rule that matches no part adds nothing to the
    // scene and parts under one rule share one index.
    const auto materialOf = [&](std::size_t r) {
        if (const auto found = made.find(r); found != made.end())
            return found->second;
        const StylePackRule &rule = pack.rules[r];
        int index = -1;
        if (rule.isColour()) {
            Colour c;
            c.record.colour = {rule.red / 255.0f, rule.green / 255.0f, rule.blue / 255.0f};
            c.record.ambient = c.record.colour;
            c.name = rule.pattern;
            index = scene.editColours().add(c);
        } else {
            Texture t;
            t.fileName = rule.textureFile;
            t.info.mode = 3; // box
            // With a tile size the mode becomes 3 | 4 = 7 and width and height are lengths;
            // otherwise they stay repeat counts.
            if (rule.tileWidth > 0) {
                t.info.mode |= TextureInfo::kSizeModeBit;
                t.info.width = rule.tileWidth;
                t.info.height = rule.tileHeight;
            }
            index = scene.editTextures().add(t);
        }
        made[r] = index;
        return index;
    };

    for (int p = scene.firstPart(); p >= 0; p = scene.nextPart(p)) {
        if (p == 0)
            continue;
        const Part *part = scene.part(p);
        for (std::size_t r = 0; r < pack.rules.size(); ++r) {
            if (!stylePatternMatches(pack.rules[r].pattern, part->name))
                continue;
            // The former materials must be noted before the part is written to; the undo has no
            // other source for them. The break below ends the search, so a narrow pattern has to
            // stand before a wide one.
            conversion.entries.push_back({p, part->id.value(), part->colour, part->texture});
            const int material = materialOf(r);
            Part *edit = scene.editPart(p);
            if (pack.rules[r].isColour()) {
                edit->colour = material;
                edit->texture = -1;
            } else {
                edit->texture = material;
            }
            break;
        }
    }
    return conversion;
}

void undoMaterialConversion(Scene &scene, const MaterialConversion &conversion)
{
    for (const MaterialConversion::Entry &e : conversion.entries) {
        const Part *part = scene.part(e.part);
        if (!part || part->id.value() != e.id)
            continue;
        Part *edit = scene.editPart(e.part);
        // A former material whose index is no longer alive becomes -1, so the part does not point
        // at an empty slot. Materials given to the part since the conversion are overwritten, and
        // the textures and colours that applyStylePack added stay in the scene.
        edit->colour = scene.colours().alive(e.colour) ? e.colour : -1;
        edit->texture = scene.textures().alive(e.texture) ? e.texture : -1;
    }
}

} // namespace qv
