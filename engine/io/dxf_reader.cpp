// Expanding a parsed DXF file into per-layer meshes: model-space entities are
// drawn in place, inserts draw their block's entities under the insert's
// placement (nested inserts under both), and every polygon is triangulated.

#include "dxf_reader.h"
#include "dxf_parser.h"
#include "geometry/polygon_triangulation.h"
#include "scene/shape.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <new>
#include <unordered_map>

namespace qv {

namespace {

/// An affine map of points in double precision: rows of a 3 x 4 matrix.
struct Affine {
    double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    // The fourth column is the translation; a bottom row of 0 0 0 1 is implied and not stored.
    DxfPoint apply(const DxfPoint &p) const
    {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // The product applies `o` first and this map second. For example translation(10, 0, 0) *
    // scaling(2, 2, 2) takes (1, 0, 0) to (12, 0, 0), while the opposite order gives (22, 0, 0).
    // The extra term for j == 3 adds this map's own translation, which the implied bottom row
    // would contribute.
    Affine operator*(const Affine &o) const
    {
        Affine r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j]
                            + (j == 3 ? m[i][3] : 0);
        return r;
    }
    bool finite() const
    {
        for (const auto &row : m)
            for (double v : row)
                if (!std::isfinite(v))
                    return false;
        return true;
    }

    static Affine translation(double x, double y, double z)
    {
        Affine a;
        a.m[0][3] = x;
        a.m[1][3] = y;
        a.m[2][3] = z;
        return a;
    }
    static Affine scaling(double x, double y, double z)
    {
        Affine a;
        a.m[0][0] = x;
        a.m[1][1] = y;
        a.m[2][2] = z;
        return a;
    }
    // Counter-clockwise seen from +Z: 90 degrees takes (1, 0, 0) to (0, 1, 0).
    static Affine rotationZ(double degrees)
    {
        const double r = degrees * (3.14159265358979323846 / 180.0);
        Affine a;
        a.m[0][0] = std::cos(r);
        a.m[0][1] = -std::sin(r);
        a.m[1][0] = std::sin(r);
        a.m[1][1] = std::cos(r);
        return a;
    }
    /// From an entity's object coordinate system to world coordinates (the
    /// DXF "arbitrary axis" rule); a bad direction counts as +Z.
    static Affine objectSystem(const DxfPoint &extrusion)
    {
        double zx = extrusion.x, zy = extrusion.y, zz = extrusion.z;
        double len = std::sqrt(zx * zx + zy * zy + zz * zz);
        // The comparison is negated so that a NaN length lands here too, along with zero and
        // overflow.
        if (!(len > 0) || !std::isfinite(len)) {
            zx = 0, zy = 0, zz = 1, len = 1;
        }
        zx /= len, zy /= len, zz /= len;
        double xx, xy, xz;
        // The X axis is a cross product with a world axis that must not be nearly parallel to the
        // extrusion, or the division by `xl` below would be by almost nothing. Near ±Z the world Y
        // axis serves, elsewhere world Z. An extrusion of (0, 0, -1) gives X = (-1, 0, 0) and Y =
        // (0, 1, 0), so the object point (1, 2, 3) becomes (-1, 2, -3).
        if (std::abs(zx) < 1.0 / 64 && std::abs(zy) < 1.0 / 64) {
            // World Y x Z
            xx = zz, xy = 0, xz = -zx;
        } else {
            // World Z x Z
            xx = -zy, xy = zx, xz = 0;
        }
        const double xl = std::sqrt(xx * xx + xy * xy + xz * xz);
        xx /= xl, xy /= xl, xz /= xl;
        // Y = Z x X. Both factors are unit length and perpendicular, so Y needs no normalising and
        // the system stays right-handed.
        const double yx = zy * xz - zz * xy, yy = zz * xx - zx * xz, yz = zx * xy - zy * xx;
        Affine a;
        // The three axes are the columns of the matrix.
        a.m[0][0] = xx, a.m[0][1] = yx, a.m[0][2] = zx;
        a.m[1][0] = xy, a.m[1][1] = yy, a.m[1][2] = zy;
        a.m[2][0] = xz, a.m[2][1] = yz, a.m[2][2] = zz;
        return a;
    }
};

/// Layer names compare without regard to (ASCII) case, as in AutoCAD.
std::string layerKey(const std::string &name)
{
    std::string k = name;
    // Changed by hand rather than through the locale; bytes outside a to z stay as stored, since
    // names are still in the file's code page here.
    for (char &c : k)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return k;
}

/// What an insert hands down to the entities of its block.
struct InsertContext {
    std::string layer = "0"; ///< replaces layer "0"
    int colour = kDxfDefaultColour; ///< replaces "by block"
};

// Walks the document once and gathers meshes by layer: expand() resolves layer and colour, then
// hands inserts to insert(), which calls expand() again for each copy, and the rest to draw().
// Call run() first and take() once after it succeeds. The document and options are held by
// reference and must outlive the object.
class DxfExpander {
public:
    DxfExpander(const DxfDocument &doc, const DxfReadOptions &options) : m_doc(doc), m_options(options)
    {
        // With duplicate names the first table entry wins. The stored position also serves as the
        // sorting rank in take().
        for (std::size_t i = 0; i < doc.layers.size(); ++i)
            m_layerIndex.try_emplace(layerKey(doc.layers[i].name), i);
    }

    /// Draws the model space; false when a limit was passed (see error()).
    bool run()
    {
        // The unit scale is the outermost placement, so block offsets and spacings are converted
        // to millimetres along with the coordinates.
        const double k = m_options.millimetresPerUnit;
        std::vector<const std::string *> stack;
        expand(m_doc.entities, Affine::scaling(k, k, k), InsertContext{}, 0, stack);
        return m_error.isEmpty();
    }
    const QString &error() const { return m_error; }

    /// The layers that received faces: table order first, then the others
    /// as they were met.
    DxfDrawing take()
    {
        std::vector<std::pair<std::size_t, std::size_t>> order; // (rank, output index)
        for (std::size_t i = 0; i < m_out.size(); ++i) {
            const auto it = m_layerIndex.find(m_outKeys[i]);
            // A layer missing from the table ranks after the whole table: with 3 table layers,
            // output 1 gets rank 3 + 1 = 4. Ties cannot occur, as each key has one output.
            order.emplace_back(it == m_layerIndex.end() ? m_doc.layers.size() + i : it->second, i);
        }
        std::sort(order.begin(), order.end());
        DxfDrawing d;
        for (const auto &[rank, i] : order)
            d.layers.push_back(std::move(m_out[i]));
        return d;
    }

private:
    const DxfLayer *tableLayer(const std::string &name) const
    {
        const auto it = m_layerIndex.find(layerKey(name));
        return it == m_layerIndex.end() ? nullptr : &m_doc.layers[it->second];
    }

    bool enabled(DxfEntityKind kind) const
    {
        switch (kind) {
        case DxfEntityKind::Face: return m_options.faces;
        case DxfEntityKind::Polyface:
        case DxfEntityKind::Polygon: return m_options.polygons;
        case DxfEntityKind::PolygonMesh: return m_options.meshes;
        // Inserts are followed whatever the options say; the choice of kinds is applied to the
        // entities inside their blocks.
        case DxfEntityKind::Insert: return true;
        }
        return false;
    }

    void expand(const std::vector<DxfEntity> &entities, const Affine &place, const InsertContext &ctx,
                int depth, std::vector<const std::string *> &stack)
    {
        for (const DxfEntity &e : entities) {
            // Once an error is set the remaining entities are passed over, so the recursion
            // unwinds quickly.
            if (!m_error.isEmpty() || !enabled(e.kind))
                continue;
            // Only entities inside blocks are charged, because copies can multiply them far beyond
            // the size of the file. An entity with one four-cornered polygon costs 5 per copy.
            if (depth > 0 && !spend(1 + corners(e)))
                return;
            // The layer is settled before the colour, because "by layer" must look up the layer
            // that replaced "0".
            const std::string &layer = (depth > 0 && e.layer == "0") ? ctx.layer : e.layer;
            int colour = e.colour;
            if (colour == kDxfColourByBlock)
                colour = ctx.colour;
            else if (colour == kDxfColourByLayer) {
                const DxfLayer *l = tableLayer(layer);
                colour = l ? l->colour : kDxfDefaultColour;
            }
            colour = dxfColourNumber(colour);
            // The insert passes on its resolved layer and colour, so inheritance works through
            // nesting: a face on layer "0" coloured by block, in a block inserted on layer WALL
            // with colour 3, ends up on WALL in colour 3.
            if (e.kind == DxfEntityKind::Insert)
                insert(e, place, InsertContext{layer, colour}, depth, stack);
            else
                draw(e, place, layer, colour);
        }
    }

    void insert(const DxfEntity &e, const Affine &place, const InsertContext &ctx, int depth,
                std::vector<const std::string *> &stack)
    {
        const auto block = m_doc.blocks.find(e.block);
        // An unknown block or too deep a nesting leaves out this insert without failing the
        // import. Depth 0 is the model space, so inserts at depths 0 to 31 are followed.
        if (block == m_doc.blocks.end() || depth >= kDxfMaxNesting)
            return;
        // The stack holds the blocks now being drawn, so a cycle through other blocks (A holds B,
        // B holds A) is caught as well as a direct one.
        for (const std::string *open : stack)
            if (*open == e.block)
                return; // a block drawing itself
        // Counts of zero or less mean a single copy. The 64-bit type keeps the product of two int
        // counts from overflowing.
        const long long columns = std::max(1, e.columns), rows = std::max(1, e.rows);
        // The total runs over the whole file, nested inserts included, and is checked before a
        // copy is made.
        m_copies += columns * rows;
        if (m_copies > kDxfMaxInsertCopies) {
            m_error = QStringLiteral("the block inserts make more than %1 copies").arg(kDxfMaxInsertCopies);
            return;
        }
        // Each copy visits every entity of the block at least once.
        if (!spend(columns * rows * (long long)block->second.entities.size(), false))
            return;
        // Read from right to left: the rotation, the move to the insertion point in object
        // coordinates, the turn into world axes, then the placement of the enclosing block.
        const Affine head = place * Affine::objectSystem(e.extrusion)
                            * Affine::translation(e.point.x, e.point.y, e.point.z)
                            * Affine::rotationZ(e.rotation);
        // Applied before `head`: the block's base point goes to the origin and the scale works
        // around it. With base (10, 0, 0), scale 2, rotation 90 and insertion point (100, 0, 0),
        // the block point (11, 0, 0) becomes (1, 0, 0), (2, 0, 0), (0, 2, 0) and finally (100, 2,
        // 0).
        const Affine tail = Affine::scaling(e.scale.x, e.scale.y, e.scale.z)
                            * Affine::translation(-block->second.base.x, -block->second.base.y,
                                                  -block->second.base.z);
        stack.push_back(&e.block);
        for (long long r = 0; r < rows && m_error.isEmpty(); ++r) {
            for (long long c = 0; c < columns && m_error.isEmpty(); ++c) {
                // The grid step sits between rotation and scale, so the array turns with the
                // insert but its spacing is not scaled: a column spacing of 50 under a 90 degree
                // rotation steps 50 along Y, whatever the scale.
                const Affine copy = head
                                    * Affine::translation(double(c) * e.columnSpacing,
                                                          double(r) * e.rowSpacing, 0)
                                    * tail;
                // A placement that overflowed is left out here, before its block is visited.
                if (copy.finite())
                    expand(block->second.entities, copy, ctx, depth + 1, stack);
            }
        }
        stack.pop_back();
    }

    /// A polygon's triangles, worked out once in the file's coordinates: a
    /// block's polygons are drawn by every copy, and an affine placement
    /// keeps a triangulation sound.
    const std::vector<std::array<std::uint32_t, 3>> &triangles(const std::vector<DxfPoint> &polygon)
    {
        // The key is the polygon's address, which holds because the document is const and its
        // vectors stay put while the expander lives.
        auto [it, inserted] = m_triangulated.try_emplace(&polygon);
        if (inserted)
            it->second = triangulatePolygon(polygon);
        return it->second;
    }

    // The share of an entity's copying cost that depends on its size; see expand().
    static long long corners(const DxfEntity &e)
    {
        long long n = 0;
        for (const auto &polygon : e.polygons)
            n += (long long)polygon.size();
        return n;
    }

    /// Counts the work of block copies; false (and the error set) when the
    /// file's budget is spent. A forecast is checked without being kept.
    bool spend(long long work, bool keep = true)
    {
        // Compared by subtraction so that a large forecast cannot overflow the sum; `m_work` does
        // not exceed the limit, so the right side is not negative.
        if (work > kDxfMaxCopyWork - m_work) {
            m_error = QStringLiteral("the block inserts ask for more than %1 entity copies").arg(kDxfMaxCopyWork);
            return false;
        }
        if (keep)
            m_work += work;
        return true;
    }

    DxfLayerMesh &output(const std::string &layer)
    {
        // Spellings that differ only in case share one mesh. A layer outside the table is named by
        // the spelling met first.
        const std::string key = layerKey(layer);
        // The size is taken before the push below, so it is the new mesh's position. `m_out` and
        // `m_outKeys` must grow together, as take() reads both with one index.
        const auto [it, inserted] = m_outIndex.try_emplace(key, m_out.size());
        if (inserted) {
            DxfLayerMesh mesh;
            if (const DxfLayer *l = tableLayer(layer)) {
                mesh.name = l->displayName;
                mesh.colour = l->colour;
                mesh.hidden = l->hidden;
            } else {
                mesh.name = decodeDxfText(layer, m_doc.codec);
            }
            m_out.push_back(std::move(mesh));
            m_outKeys.push_back(key);
        }
        // The reference holds until another new layer makes `m_out` grow, so use it at once.
        return m_out[it->second];
    }

    /// A coordinate a document can carry: the imported part's extent and
    /// centre then stay within the length a saved document may hold.
    static bool withinImportLength(double v) { return std::abs(v) <= double(kMaxFileLength) / 2; }

    /// Adds the entity's polygons as one primitive of its layer's mesh.
    void draw(const DxfEntity &e, const Affine &place, const std::string &layer, int colour)
    {
        Mesh part;
        for (const auto &polygon : e.polygons) {
            std::vector<DxfPoint> world;
            world.reserve(polygon.size());
            bool sound = true;
            for (const DxfPoint &p : polygon) {
                const DxfPoint w = place.apply(p);
                // A NaN coordinate fails the comparison as well, so it also makes the polygon
                // unsound.
                sound = sound && withinImportLength(w.x) && withinImportLength(w.y) && withinImportLength(w.z);
                world.push_back(w);
            }
            // One bad corner drops its polygon; the entity's other polygons are still drawn.
            if (!sound)
                continue;
            // The indices come from the unplaced polygon and fit `world`, which keeps the same
            // corner order.
            for (const auto &t : triangles(polygon))
                addTriangle(part, world[t[0]], world[t[1]], world[t[2]]);
        }
        // Leaving before output() means that a layer without triangles gets no mesh; readDxf()
        // relies on this to recognise an empty result.
        if (part.empty())
            return;
        // Counted before the append, so the limit stops the layer meshes from growing past it.
        m_triangles += part.triangleCount();
        if (m_triangles > kDxfMaxTriangles) {
            m_error = QStringLiteral("the drawing has more than %1 triangles").arg(kDxfMaxTriangles);
            return;
        }
        // All triangles of the entity belong to its single primitive, number 0 within the part;
        // its colour is pushed alongside so that `faceColours` keeps one entry per primitive.
        part.faceCount = 1;
        part.triangleFace.assign(part.triangleCount(), 0);
        DxfLayerMesh &out = output(layer);
        out.mesh.append(part);
        out.faceColours.push_back(colour);
    }

    /// One flat triangle; slivers without area are dropped. Texture
    /// coordinates are metres in the plane the triangle faces most.
    static void addTriangle(Mesh &mesh, const DxfPoint &a, const DxfPoint &b, const DxfPoint &c)
    {
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        // The cross product's length is twice the triangle's area.
        const double area2 = std::sqrt(nx * nx + ny * ny + nz * nz);
        const double wx = c.x - b.x, wy = c.y - b.y, wz = c.z - b.z;
        const double longest = std::max({ux * ux + uy * uy + uz * uz, vx * vx + vy * vy + vz * vz,
                                         wx * wx + wy * wy + wz * wz});
        // Measured against the longest edge squared, so the test does not depend on the drawing's
        // scale: with a longest edge of 1000 mm, a height of 0.000001 mm or less is dropped.
        // Coincident corners give 0 > 0 and are dropped too, which keeps the division below sound.
        if (!(area2 > 1e-9 * longest) || !std::isfinite(area2))
            return;
        const Vec3 normal{float(nx / area2), float(ny / area2), float(nz / area2)};
        const double ax = std::abs(nx), ay = std::abs(ny), az = std::abs(nz);
        // Each triangle gets three vertices of its own, since shared ones could not carry flat
        // normals.
        const auto base = std::uint32_t(mesh.positions.size());
        for (const DxfPoint *p : {&a, &b, &c}) {
            mesh.positions.push_back({float(p->x), float(p->y), float(p->z)});
            mesh.normals.push_back(normal);
            Vec2 uv;
            // The axis with the largest normal component is left out; ties favour Z, then X. A
            // wall facing X with a corner at (0, 2500, 3000) gets (2.5, 3) there.
            if (az >= ax && az >= ay)
                uv = {float(p->x / 1000), float(p->y / 1000)};
            else if (ax >= ay)
                uv = {float(p->y / 1000), float(p->z / 1000)};
            else
                uv = {float(p->x / 1000), float(p->z / 1000)};
            mesh.uvs.push_back(uv);
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    }

    const DxfDocument &m_doc;
    const DxfReadOptions &m_options;
    std::unordered_map<std::string, std::size_t> m_layerIndex; ///< key -> table position
    std::unordered_map<std::string, std::size_t> m_outIndex;   ///< key -> m_out position
    std::vector<DxfLayerMesh> m_out;
    // The folded key of each mesh in `m_out`, at the same position.
    std::vector<std::string> m_outKeys;
    std::size_t m_triangles = 0;
    long long m_copies = 0;
    long long m_work = 0; ///< see kDxfMaxCopyWork
    std::unordered_map<const std::vector<DxfPoint> *, std::vector<std::array<std::uint32_t, 3>>> m_triangulated;
    // Empty while all is well; once set, it stops the expansion.
    QString m_error;
};

} // namespace

std::size_t DxfDrawing::triangleCount() const
{
    std::size_t n = 0;
    for (const DxfLayerMesh &l : layers)
        n += l.mesh.triangleCount();
    return n;
}

std::optional<DxfDrawing> readDxf(const QByteArray &data, const DxfReadOptions &options, QString *error)
{
    const auto fail = [error](const QString &message) -> std::optional<DxfDrawing> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(options.millimetresPerUnit > 0) || !std::isfinite(options.millimetresPerUnit))
        return fail(QStringLiteral("the unit length is not a positive number"));
    DxfDrawing drawing;
    // Covers both parsing and expansion, as either may run out of memory on a large drawing.
    try {
        std::optional<DxfDocument> doc = parseDxf(data, error);
        // parseDxf() has already filled in `error`.
        if (!doc)
            return std::nullopt;
        DxfExpander expander(*doc, options);
        if (!expander.run())
            return fail(expander.error());
        drawing = expander.take();
    } catch (const std::bad_alloc &) {
        return fail(QStringLiteral("the drawing is too large to read into memory"));
    }
    // Also reached when faces were present but all of them were dropped as degenerate or too far
    // out.
    if (drawing.layers.empty())
        return fail(QStringLiteral("the file holds no faces of the kinds chosen"));
    return drawing;
}

std::optional<DxfDrawing> readDxfFile(const QString &path, const DxfReadOptions &options, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    // Checked before readAll(), so an oversized file is not loaded. The shift turns the limit of
    // 268,435,456 bytes back into 256 MB for the message.
    if (file.size() > kDxfMaxFileSize) {
        if (error)
            *error = QStringLiteral("the file is larger than %1 MB").arg(kDxfMaxFileSize >> 20);
        return std::nullopt;
    }
    return readDxf(file.readAll(), options, error);
}

} // namespace qv
