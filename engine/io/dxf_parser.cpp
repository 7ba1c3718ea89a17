/*
 * Turns ASCII DXF text into a DxfDocument of layers, blocks and surface entities. parseDxf() pulls
 * pairs from DxfPairReader, notes the section and header values itself, and forwards just the
 * wanted entities to dxflib, which calls back into DxfCollector. dxflib reports an entity only
 * when the next group code 0 arrives, so two pair lists are kept: the one being filled and the
 * finished one the callback refers to. Polylines span several entities; their vertices are
 * gathered from the raw pairs and become polygons in finishPolyline(). Layer names are decoded at
 * the end, when version and code page are known.
 */
#include "dxf_parser.h"
#include "dxf_pair_reader.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QRegularExpression>
#include <QStringDecoder>

#include <array>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <utility>

namespace qv {

namespace {

std::string trimmed(const std::string &s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

/// A number written the C way, whatever the program's locale.
double toNumber(const std::string &s, double fallback)
{
    bool ok = false;
    const double v = QByteArray(s.data(), qsizetype(s.size())).trimmed().toDouble(&ok);
    return ok ? v : fallback;
}

// The fallback also covers values such as "1.0" or one beyond the range of int, which toInt
// refuses.
int toInteger(const std::string &s, int fallback)
{
    bool ok = false;
    const int v = QByteArray(s.data(), qsizetype(s.size())).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

/// The group pairs of one entity as the file gives them.
class EntityPairs {
public:
    void start(std::string type)
    {
        m_type = std::move(type);
        m_pairs.clear();
    }
    void add(int code, const std::string &value) { m_pairs.emplace_back(code, value); }
    const std::string &type() const { return m_type; }

    /// The first value of a group code, null when the entity has none.
    const std::string *value(int code) const
    {
        // Codes may repeat within an entity and keep their file order, so the first match wins.
        for (const auto &[c, v] : m_pairs)
            if (c == code)
                return &v;
        return nullptr;
    }
    double number(int code, double fallback) const
    {
        const std::string *v = value(code);
        return v ? toNumber(*v, fallback) : fallback;
    }
    int integer(int code, int fallback) const
    {
        const std::string *v = value(code);
        return v ? toInteger(*v, fallback) : fallback;
    }

private:
    std::string m_type;
    std::vector<std::pair<int, std::string>> m_pairs;
};

/// Polyline flags (group 70 of POLYLINE).
constexpr int kPolylineClosed = 1;
constexpr int kPolyline3d = 8;
constexpr int kPolylineMesh = 16;
constexpr int kPolylineMeshClosedN = 32;
constexpr int kPolylinePolyface = 64;
/// Vertex flags (group 70 of VERTEX).
constexpr int kVertexMesh = 64;
constexpr int kVertexFaceRecord = 128;

/// Receives what dxflib reads and keeps the surfaces in a DxfDocument.
class DxfCollector final : public DL_CreationAdapter {
public:
    explicit DxfCollector(DxfDocument &doc) : m_doc(doc) {}

    /// The pairs of the entity that dxflib reports next.
    void setFinished(const EntityPairs *pairs) { m_finished = pairs; }

    // A negative colour marks a layer switched off: -3 gives colour 3 and hidden. Bit 1 of the
    // flags means frozen.
    void addLayer(const DL_LayerData &data) override
    {
        DxfLayer layer;
        layer.name = data.name;
        const int colour = attributes.getColor();
        layer.colour = dxfColourNumber(colour);
        layer.hidden = colour < 0 || data.off || (data.flags & 1) != 0;
        m_doc.layers.push_back(std::move(layer));
    }

    void addBlock(const DL_BlockData &data) override
    {
        finishPolyline();
        // A name defined twice keeps its first definition.
        auto [it, inserted] = m_doc.blocks.try_emplace(data.name);
        // Map nodes stay put when others are added, so the pointer holds while the block is
        // filled. A repeated name fills m_ignoredBlock, emptied here each time.
        m_block = inserted ? &it->second : &m_ignoredBlock;
        m_ignoredBlock.entities.clear();
        m_block->base = {data.bpx, data.bpy, data.bpz};
    }

    // Closes the polyline first, while m_block still says where it belongs; afterwards entities go
    // to model space. parseDxf() calls this too, at each SECTION.
    void endBlock() override
    {
        finishPolyline();
        m_block = nullptr;
    }

    void add3dFace(const DL_3dFaceData &data) override
    {
        finishPolyline();
        DxfEntity e = entity(DxfEntityKind::Face);
        std::vector<DxfPoint> corners;
        for (int i = 0; i < 4; ++i) {
            const DxfPoint p{data.x[i], data.y[i], data.z[i]};
            // Drops a corner equal to the one before it and a fourth equal to the first: A, B, C,
            // C and A, B, C, A both become the triangle A, B, C. Fewer than three left means no
            // face.
            if (corners.empty() || (!(corners.back() == p) && !(i == 3 && corners.front() == p)))
                corners.push_back(p);
        }
        if (corners.size() >= 3) {
            e.polygons.push_back(std::move(corners));
            store(std::move(e));
        }
    }

    void addPolyline(const DL_PolylineData &data) override
    {
        finishPolyline();
        m_polyline = Polyline{};
        m_polyline.open = true;
        m_polyline.entity = entity(DxfEntityKind::Polygon);
        m_polyline.flags = data.flags;
        m_polyline.m = int(data.m);
        m_polyline.n = int(data.n);
        // Noted now, since m_finished holds another entity's pairs by the time finishPolyline()
        // runs.
        m_polyline.paperSpace = inPaperSpace();
    }

    void addInsert(const DL_InsertData &data) override
    {
        finishPolyline();
        DxfEntity e = entity(DxfEntityKind::Insert);
        e.block = data.name;
        e.point = {data.ipx, data.ipy, data.ipz};
        e.scale = {data.sx, data.sy, data.sz};
        e.rotation = data.angle;
        e.columns = data.cols;
        e.rows = data.rows;
        e.columnSpacing = data.colSp;
        e.rowSpacing = data.rowSp;
        // The extrusion comes from the raw pairs, each missing part falling back to that of the
        // world Z axis (0, 0, 1).
        if (m_finished)
            e.extrusion = {m_finished->number(210, 0), m_finished->number(220, 0),
                           m_finished->number(230, 1)};
        store(std::move(e));
    }

    void endSequence() override { finishPolyline(); }

    /// A complete VERTEX: a point of the open polyline, or a face record of
    /// a polyface mesh (which dxflib does not report).
    void vertex(const EntityPairs &pairs)
    {
        if (!m_polyline.open)
            return;
        const int flags = pairs.integer(70, 0);
        if ((m_polyline.flags & kPolylinePolyface) && (flags & kVertexFaceRecord)
            && !(flags & kVertexMesh)) {
            // A negative index marks an invisible edge; its magnitude still
            // names the vertex (taken wide, so that the most negative int is
            // simply out of range).
            std::array<long long, 4> face{};
            // Codes 71 to 74 hold the corners, counted from 1; a missing one reads as 0.
            for (int k = 0; k < 4; ++k)
                face[std::size_t(k)] = std::llabs(static_cast<long long>(pairs.integer(71 + k, 0)));
            m_polyline.faces.push_back(face);
            return;
        }
        // Faces refer to positions by their order in this list, so each position vertex must be
        // added, repeats included.
        m_polyline.points.push_back({pairs.number(10, 0), pairs.number(20, 0), pairs.number(30, 0)});
    }

    /// Turns the open polyline into surfaces; polylines that are none (2D
    /// outlines, open 3D lines) are dropped.
    void finishPolyline()
    {
        if (!m_polyline.open)
            return;
        // Taken out and reset first, so a second call finds nothing open; SEQEND, the next entity
        // or the end of the block may all get here.
        Polyline pl = std::move(m_polyline);
        m_polyline = Polyline{};
        DxfEntity &e = pl.entity;
        const auto &pts = pl.points;
        if (pl.flags & kPolylinePolyface) {
            e.kind = DxfEntityKind::Polyface;
            for (const auto &face : pl.faces) {
                std::vector<DxfPoint> corners;
                bool valid = true;
                // 0 means an unused corner: 1, 2, -3, 0 was stored as 1, 2, 3, 0 and gives a
                // triangle. One index past the points drops the whole face, not just the corner.
                for (long long index : face) {
                    if (index == 0)
                        continue;
                    if (index < 0 || index > static_cast<long long>(pts.size())) {
                        valid = false;
                        break;
                    }
                    const DxfPoint &p = pts[std::size_t(index - 1)];
                    if (corners.empty() || !(corners.back() == p))
                        corners.push_back(p);
                }
                if (valid && corners.size() >= 3 && corners.front() == corners.back())
                    corners.pop_back();
                if (valid && corners.size() >= 3)
                    e.polygons.push_back(std::move(corners));
            }
        } else if (pl.flags & kPolylineMesh) {
            e.kind = DxfEntityKind::PolygonMesh;
            const qint64 m = pl.m, n = pl.n;
            // The product is taken in 64 bits, as m and n come from the file and could overflow an
            // int. Too few points leave the polyline without polygons, so it is dropped below.
            if (m >= 2 && n >= 2 && m * n <= qint64(pts.size())) {
                const bool closedM = pl.flags & kPolylineClosed;
                const bool closedN = pl.flags & kPolylineMeshClosedN;
                // Points lie in m rows of n; the modulo leads the last row and column back to the
                // first in closed meshes. 3 x 4 gives 2 * 3 = 6 quads when open and 3 * 4 = 12
                // when closed both ways.
                const auto at = [&](qint64 i, qint64 j) { return pts[std::size_t((i % m) * n + (j % n))]; };
                for (qint64 i = 0; i < (closedM ? m : m - 1); ++i)
                    for (qint64 j = 0; j < (closedN ? n : n - 1); ++j)
                        e.polygons.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
            }
        } else if (pl.flags & kPolyline3d) {
            e.kind = DxfEntityKind::Polygon;
            std::vector<DxfPoint> corners;
            for (const DxfPoint &p : pts)
                if (corners.empty() || !(corners.back() == p))
                    corners.push_back(p);
            // Four at least, so that three remain once the repeated point goes: A, B, C, A is a
            // triangle even without the closed flag.
            const bool closesItself = corners.size() >= 4 && corners.front() == corners.back();
            if (closesItself)
                corners.pop_back();
            if (((pl.flags & kPolylineClosed) || closesItself) && corners.size() >= 3)
                e.polygons.push_back(std::move(corners));
        }
        if (!e.polygons.empty() && !pl.paperSpace)
            target().push_back(std::move(e));
    }

private:
    struct Polyline {
        bool open = false;
        bool paperSpace = false;
        DxfEntity entity;
        int flags = 0, m = 0, n = 0;
        std::vector<DxfPoint> points;
        std::vector<std::array<long long, 4>> faces;
    };

    /// A new entity with the layer and colour dxflib read for it.
    DxfEntity entity(DxfEntityKind kind)
    {
        DxfEntity e;
        e.kind = kind;
        e.layer = attributes.getLayer();
        e.colour = attributes.getColor();
        return e;
    }

    // An entity inside a block never counts as paper space, whatever its code 67. Relies on
    // setFinished() having been given the pairs of the entity now reported.
    bool inPaperSpace() const { return !m_block && m_finished && m_finished->integer(67, 0) == 1; }

    void store(DxfEntity e)
    {
        if (!inPaperSpace())
            target().push_back(std::move(e));
    }

    // Decided at the time of the call, so a pending polyline must be finished before m_block
    // changes.
    std::vector<DxfEntity> &target() { return m_block ? m_block->entities : m_doc.entities; }

    DxfDocument &m_doc;
    DxfBlock *m_block = nullptr;
    DxfBlock m_ignoredBlock;
    Polyline m_polyline;
    const EntityPairs *m_finished = nullptr;
};

/// The entities handed to dxflib; everything else is skipped before it.
bool wanted(const std::string &section, const std::string &type)
{
    // Section marks pass in any section: they keep dxflib's state in step and make it report the
    // last entity before them.
    if (type == "SECTION" || type == "ENDSEC" || type == "EOF")
        return true;
    const bool surface = type == "3DFACE" || type == "POLYLINE" || type == "VERTEX" || type == "SEQEND"
                         || type == "INSERT";
    if (section == "TABLES")
        return type == "TABLE" || type == "ENDTAB" || type == "LAYER";
    if (section == "BLOCKS")
        return surface || type == "BLOCK" || type == "ENDBLK";
    if (section == "ENTITIES")
        return surface;
    return false;
}

/// The text codec of a $DWGCODEPAGE value such as "ANSI_932"; empty when unknown.
QByteArray codecForCodePage(const std::string &page)
{
    QByteArray p = QByteArray::fromStdString(trimmed(page)).toUpper();
    if (p == "UTF8" || p == "UTF-8")
        return "UTF-8";
    if (!p.startsWith("ANSI_"))
        return {};
    // toInt gives 0 for anything but a number, which ends in the empty codec; "ANSI_1252" gives
    // "windows-1252".
    const int number = p.mid(5).toInt();
    switch (number) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 874: return "windows-874";
    default:
        if (number >= 1250 && number <= 1258)
            return "windows-" + QByteArray::number(number);
        return {};
    }
}

} // namespace

QString decodeDxfText(const std::string &text, const QByteArray &codec)
{
    const QByteArray bytes = QByteArray::fromStdString(text);
    QString out;
    if (codec.isEmpty()) {
        // No code page given: UTF-8 when the bytes are that, else the Japanese one.
        QStringDecoder utf8(QStringConverter::Utf8);
        out = utf8(bytes);
        // The error flag is set by the conversion, so it is read after the text was made.
        if (utf8.hasError())
            out = QStringDecoder("Shift_JIS")(bytes);
    } else {
        QStringDecoder decoder(codec.constData());
        out = decoder.isValid() ? decoder(bytes) : QString::fromLatin1(bytes);
    }
    if (!out.contains(QLatin1String("\\U+"), Qt::CaseInsensitive))
        return out;
    // Takes exactly four hex digits, one UTF-16 unit: \U+30AB becomes U+30AB, a longer run of
    // digits keeps its rest as text, and a shorter one stays as written. A character beyond U+FFFF
    // takes two escapes.
    static const QRegularExpression escape(QStringLiteral("\\\\[Uu]\\+([0-9A-Fa-f]{4})"));
    QString decoded;
    qsizetype last = 0;
    for (auto it = escape.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        decoded += out.mid(last, m.capturedStart() - last);
        decoded += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    decoded += out.mid(last);
    return decoded;
}

std::optional<DxfDocument> parseDxf(const QByteArray &data, QString *error)
{
    const auto fail = [error](const QString &message) -> std::optional<DxfDocument> {
        if (error)
            *error = message;
        return std::nullopt;
    };

    DxfDocument doc;
    DxfCollector collector(doc);
    DL_Dxf dxf;
    {
        // in() is what sets the reader's starting state; reading nothing
        // readies it for the pairs handed to it one by one below.
        std::istringstream nothing;
        dxf.in(nothing, &collector);
    }

    DxfPairReader reader(data);
    DxfPair pair;
    std::string section, variable, version, codePage;
    bool sectionNameNext = false, forwarding = false, sawEof = false, sawSection = false;
    EntityPairs open, finished;
    try {
        while (reader.next(pair)) {
            if (pair.code == 0) {
                const std::string type = trimmed(pair.value);
                // The pairs of a VERTEX are complete only now. This must come before open is
                // handed on and before endBlock() closes the polyline. forwarding is still that of
                // the entity just ended, which keeps a vertex followed by skipped entities from
                // being added twice.
                if (forwarding && open.type() == "VERTEX")
                    collector.vertex(open);
                if (type == "SECTION") {
                    collector.endBlock(); // a block left open ends with its section
                    section.clear();
                    sectionNameNext = true;
                    sawSection = true;
                } else if (type == "ENDSEC") {
                    section.clear();
                }
                forwarding = wanted(section, type);
                // dxflib reports the previous entity during the code 0 call, so its pairs must be
                // in finished before that. Skipped entities touch neither list, so finished still
                // matches the report when some lay between.
                if (forwarding) {
                    finished = std::move(open);
                    open.start(type);
                    collector.setFinished(&finished);
                    dxf.processDXFGroup(&collector, 0, type);
                }
                if (type == "EOF") {
                    sawEof = true;
                    break;
                }
                continue;
            }
            if (sectionNameNext && pair.code == 2) {
                section = trimmed(pair.value);
                sectionNameNext = false;
            }
            if (section == "HEADER") {
                // A header variable is a code 9 name followed by its value under another code, so
                // the name is kept until the next 9.
                if (pair.code == 9)
                    variable = trimmed(pair.value);
                else if (variable == "$ACADVER" && pair.code == 1)
                    version = trimmed(pair.value);
                else if (variable == "$DWGCODEPAGE" && pair.code == 3)
                    codePage = pair.value;
            }
            // The pairs go both to dxflib and to the list, since vertices, extrusion and paper
            // space are read from the list.
            if (forwarding) {
                open.add(pair.code, pair.value);
                dxf.processDXFGroup(&collector, pair.code, pair.value);
            }
        }
        // A polyline still open when the pairs run out is turned into surfaces too.
        collector.finishPolyline();
    } catch (const std::exception &) {
        return fail(QStringLiteral("line %1: the DXF library could not read the file").arg(pair.line));
    }
    // Tested before the EOF marker: damage also stops the loop early, and its message names the
    // line.
    if (!reader.error().isEmpty())
        return fail(reader.error());
    if (!sawSection)
        return fail(QStringLiteral("the file holds no DXF sections"));
    if (!sawEof)
        return fail(QStringLiteral("the file ends before its EOF marker"));

    // AutoCAD 2007 (AC1021) and later write UTF-8.
    doc.codec = version >= "AC1021" ? QByteArray("UTF-8") : codecForCodePage(codePage);
    for (DxfLayer &layer : doc.layers)
        layer.displayName = decodeDxfText(layer.name, doc.codec);
    return doc;
}

} // namespace qv
