#pragma once
// The scene a script describes, built line by line: parts, their groups and
// shapes, the keys the script gives them, and polyhedrons being read.

#include "script_line.h"
#include "script_reader.h"

#include "geometry/polygon_triangulation.h"

#include <QHash>

#include <map>
#include <optional>
#include <vector>

namespace qv {

class ScriptBuilder {
public:
    /// `folder`: where relative texture files are looked for first.
    explicit ScriptBuilder(QString folder);

    /// Applies one line (not the version line); throws ScriptError.
    void apply(ScriptLine &line);
    /// Completes the last shape; throws ScriptError.
    void finish();
    /// What was built; the builder is spent.
    LoadedScript take() { return {std::move(m_scene), m_viewpoint, m_house}; }

private:
    using Handler = void (ScriptBuilder::*)(ScriptLine &);
    struct Command {
        const char *usage;
        Handler handler;
    };
    static const std::map<QString, Command> &commands();

    /// A polyhedron whose vertices and faces are still being read.
    struct OpenPolyhedron {
        int line = 0;  ///< of its "shape" line
        QString name;
        std::vector<Point3d> vertices; ///< mm
        std::vector<std::vector<std::uint32_t>> faces;
        Vec3 location{}, rotation{};
    };

    // ---- commands
    void unit(ScriptLine &line);
    void colour(ScriptLine &line);
    void texture(ScriptLine &line);
    void light(ScriptLine &line);
    void view(ScriptLine &line);
    void viewpoint(ScriptLine &line);
    void path(ScriptLine &line);
    void pathKey(ScriptLine &line);
    void pathAction(ScriptLine &line);
    void part(ScriptLine &line);
    void link(ScriptLine &line);
    void wizard(ScriptLine &line);
    void house(ScriptLine &line);
    void layer(ScriptLine &line);
    void action(ScriptLine &line);
    void actionKey(ScriptLine &line);
    void actionSound(ScriptLine &line);
    void sensor(ScriptLine &line);
    void route(ScriptLine &line);
    void shape(ScriptLine &line);
    void location(ScriptLine &line);
    void rotation(ScriptLine &line);
    void scale(ScriptLine &line);
    void size(ScriptLine &line);
    void params(ScriptLine &line);
    void paint(ScriptLine &line) { assign(line, true); }
    void map(ScriptLine &line) { assign(line, false); }
    void hide(ScriptLine &line);
    void handles(ScriptLine &line);
    void vertex(ScriptLine &line);
    void face(ScriptLine &line);

    // ---- helpers
    Part *currentPart() { return m_shape < 0 && m_part >= 0 ? m_scene->editPart(m_part) : nullptr; }
    Shape *currentShape() { return m_shape >= 0 ? m_scene->editShape(m_model, m_shape) : nullptr; }
    void needObject(const ScriptLine &line) const;
    Part &needPart(const ScriptLine &line);
    Shape &needShape(const ScriptLine &line);
    OpenPolyhedron &needPolyhedron(const ScriptLine &line);
    /// The action of the current part's group; fails the line when none.
    PartAction &needAction(const ScriptLine &line);
    /// Takes a key and answers what it names in `table`.
    int key(ScriptLine &line, const QHash<QString, int> &table, const QString &kind);
    void defineKey(const ScriptLine &line, QHash<QString, int> &table, const QString &kind,
                   const QString &key, int index);
    /// The group of a part, made when it has none.
    int partModel(int part);
    /// Builds the open polyhedron's mesh.
    void closeShape();
    /// Adds a shape to the triangle budget; fails the script past it.
    void spendTriangles(const Shape &s, int lineNumber);
    /// `paint` and `map`: a colour or texture for the object or one face.
    void assign(ScriptLine &line, bool colour);

    QString m_folder;
    std::unique_ptr<Scene> m_scene;
    std::optional<ViewRecord> m_viewpoint;
    std::optional<HouseInfo> m_house;
    double m_mmPerUnit = 1;
    QHash<QString, int> m_colours, m_textures, m_parts;
    QHash<int, int> m_partDepth; ///< part index -> its depth below part 0
    std::size_t m_triangles = 0; ///< of the shapes counted so far (kMaxFileTriangles)
    bool m_shapeCounted = false; ///< the current shape is in m_triangles
    int m_shapeLine = 0;         ///< of the current shape's "shape" line
    int m_part = -1;  ///< current part, -1 before the first
    int m_model = -1; ///< group of the current shape
    int m_shape = -1; ///< current shape within m_model, -1 while the part is current
    std::optional<OpenPolyhedron> m_polyhedron;
    QString m_pathName; ///< of the last path, for its first key
    QHash<int, int> m_actionKeys; ///< group -> the action keys its lines gave so far
};

} // namespace qv
