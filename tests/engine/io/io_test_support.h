#pragma once
// Scenes and file surgery shared by the document tests.

#include "io/scene_file.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace qv::test {

/// Indexes of notable parts of the scene richScene() builds.
struct RichScene {
    std::unique_ptr<Scene> scene;
    int floor = -1;      ///< level 1 group: "1階 / リビング"
    int table = -1;      ///< level 2, uses `shared`, hidden
    int chair = -1;      ///< level 3 under table, uses `shared` too
    int lamp = -1;       ///< level 2, uses `lampModel`
    int outside = -1;    ///< level 1, outside the floor's subtree
    int shared = -1;     ///< the group two parts share
    int lampModel = -1;
    int floorColour = -1; ///< used only below the floor
    int unusedColour = -1; ///< used by no part or shape
};

/// A scene using every feature the files keep: three levels of parts, a
/// shared group, shapes of every parametric type with non-default values and
/// a polyhedron, per-face materials, colours, textures, lights, views, names
/// with Japanese text and separators, and gaps in every table's indexes.
RichScene richScene();

/// Compares two scenes field by field, indexes included (gtest failures).
void expectSameScene(const Scene &expected, const Scene &actual);
/// Compares one part's fields other than its parent and children.
void expectSamePartFields(const Part &expected, const Part &actual);
void expectSameModel(const Model &expected, const Model &actual);

/// A saved file's bytes with where its pieces lie.
struct SavedFile {
    QByteArray bytes;
    qint64 previewSize = 0;
    struct Chunk {
        QByteArray tag;
        qsizetype offset = 0;   ///< of the chunk's tag
        qsizetype payload = 0;  ///< of its first payload byte
        qsizetype length = 0;
    };
    std::vector<Chunk> chunks;
    const Chunk &chunk(const char *tag) const;
};

/// Splits a file as written by saveSceneFile (no checks beyond what it needs).
SavedFile splitFile(const QByteArray &bytes);
/// A whole chunk: tag, length, payload, CRC.
QByteArray makeChunk(const char *tag, const QByteArray &payload);
/// The file with one chunk's payload replaced (and its CRC fixed).
QByteArray replacePayload(const SavedFile &file, const char *tag, const QByteArray &payload);
/// The file with `chunkBytes` inserted in front of the chunk `beforeTag`.
QByteArray insertBefore(const SavedFile &file, const char *beforeTag, const QByteArray &chunkBytes);

QByteArray readAll(const QString &path);
bool writeAll(const QString &path, const QByteArray &bytes);

/// Loads a file the way the program does: preview size, then the data.
std::optional<LoadedFile> loadFile(const QString &path, QString *error = nullptr);

/// The rich scene, saved into a folder of its own, and read back as saved
/// or with one chunk's payload replaced: the fixture of the chunk tests.
class SavedRichSceneTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    /// Saves `level` of the scene (0: the document) as `name` in the folder; its path.
    QString save(int level, const QString &name);
    /// The document saved, its chunk `tag` given `payload`, then loaded.
    std::optional<LoadedFile> loadWithChunk(const char *tag, const QByteArray &payload);

    QTemporaryDir dir;
    RichScene rich = richScene();
    QString error;
};

} // namespace qv::test
