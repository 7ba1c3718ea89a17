/*
 * Shared ground for the fuzz targets: one-time process setup, scratch files, a scene with known
 * content, and checks that abort on a finding. A target calls setUp first, then may fill the scene
 * with resetWithContent and keep its bytes from sceneSnapshot before reading the input. The scene
 * lives in the one global engine, so these functions pass it along through that shared state.
 * Scenes are compared by their saved bytes.
 */
#include "fuzz_support.h"

#include "engine.h"
#include "io/byte_io.h"
#include "io/scene_file.h"
#include "qvi.h"
#include "store/settings_store.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace sorafuzz {

namespace {

void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fatal: %s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

const QString &scratchFolder()
{
    // Made on the first call and removed when the process exits normally. An abort skips static
    // destructors, so the folder stays behind after a finding.
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>();
        if (!made->isValid())
            fail("no scratch folder");
        return made;
    }();
    static const QString path = dir->path();
    return path;
}

void setUp()
{
    // The static initialiser runs once per process, so later inputs do not get a fresh engine from
    // here.
    static const bool done = [] {
        qInstallMessageHandler(quietMessages);
        qv::SettingsStore::setFolders(scratchFolder() + "/machine", scratchFolder() + "/user");
        qv::engine().reset();
        return true;
    }();
    (void)done;
}

QString writeScratchFile(const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString path = scratchFolder() + "/" + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail("cannot write a scratch file");
    // Empty input skips the write and leaves an empty file, since opening with Truncate has
    // already dropped the bytes of an earlier input.
    if (size > 0 && file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        fail("cannot write a scratch file");
    return path;
}

QString writeScratchFile(const QString &name, const QByteArray &bytes)
{
    return writeScratchFile(name, reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                            std::size_t(bytes.size()));
}

void resetWithContent()
{
    qv::engine().reset();
    Vector3 zero{}, one{1, 1, 1};
    const int house = Qvi_CreateChildParts(0);
    QString name = QStringLiteral("家");
    Qvi_SetPartsName(house, name);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(house, model);
    for (int type = 0; type <= 4; ++type)
        Qvi_CreateShape(model, type);
    // The child part shares the model of its parent, moved by 2000 along x, so one model is
    // reached through two parts.
    const int copy = Qvi_CreateChildParts(house);
    Vector3 at{2000, 0, 0};
    Qvi_SetPartsOffset(copy, at, zero, one);
    Qvi_AddModel(copy, model);
    const int record = Qvi_CreateAttribute();
    Qvi_AddAttribute(model, record);
    Qvi_SetMakerAttribute(record, QStringLiteral("ソラ家具"));
    // Padding the single character to 48 puts H-1 at index 48 of the string.
    Qvi_SetAttribute(record, QStringLiteral("家").leftJustified(48) + QStringLiteral("H-1"), 1);
    Qvi_CreateColor();
    Qvi_CreateLight();
    Qvi_SetPartsDrawTypeEnabled(1);
    Qvi_SetPartsDrawType(copy, -2, 0);
    Vector3 eye{-4000, -6000, 3000}, direction{0.6f, 0.8f, -0.3f};
    QString viewName = QStringLiteral("玄関");
    Qvi_CreateView(eye, direction, 45, 0, 10000, viewName);
}

QByteArray withRightChunkCrcs(QByteArray bytes, qsizetype firstChunk)
{
    const auto u32At = [&bytes](qsizetype at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | std::uint8_t(bytes[at + i]);
        return value;
    };
    qsizetype at = firstChunk;
    // A chunk is 4 bytes, a little-endian length, the payload and its CRC. With a length of 5 at
    // offset 0, the CRC covers bytes 8 to 12 and goes into 13 to 16, and the next chunk starts at
    // 17.
    while (at + 8 <= bytes.size()) {
        const qsizetype length = u32At(at + 4);
        // The right side is signed and may go below zero: with 10 bytes left it is -2, so even a
        // length of 0 stops here. This keeps the CRC write below inside the array.
        if (length > bytes.size() - at - 12)
            break;
        std::uint32_t crc = qv::crc32(bytes.constData() + at + 8, std::size_t(length));
        for (int i = 0; i < 4; ++i, crc >>= 8)
            bytes[at + 8 + length + i] = char(crc & 0xff);
        at += 12 + length;
    }
    return bytes;
}

QByteArray sceneSnapshot()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!qv::writeSceneData(buffer, qv::engine().scene(), 0, QString(), 0, &error, qv::engine().unit()))
        fail("the open scene cannot be written");
    return bytes;
}

void fail(const char *what)
{
    std::fprintf(stderr, "finding: %s\n", what);
    // Callers count on this not returning, and the abort is what makes libFuzzer report the input.
    std::abort();
}

void expectUnchanged(const QByteArray &before, const char *reader)
{
    // The snapshot to compare with must be taken after the scene is filled and before the reader
    // runs.
    if (sceneSnapshot() != before) {
        std::fprintf(stderr, "%s refused the input but changed the open scene\n", reader);
        fail("a refused read changed the scene");
    }
}

void useScene()
{
    Qvi_ViewWholePerspective(0, 0, 1.2f);
    Qvi_ViewWholeOrthogonal(0);
    // This level ray runs diagonally and passes over x = y = 0 at a height of 1000. The results
    // are dropped, as the calls only have to survive the scene.
    Vector3 origin{-100000, -100000, 1000}, direction{0.7071f, 0.7071f, 0};
    int part = 0, model = 0, shape = 0, primitive = 0, r1 = 0, r2 = 0;
    float distance = 0;
    Qvi_Select(0, origin, direction, 0, part, model, shape, primitive, r1, r2, distance);
}

void expectReadsBack(const char *finding)
{
    const QByteArray saved = sceneSnapshot();
    QString error;
    if (!qv::readSceneData(saved.constData(), std::size_t(saved.size()), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        fail(finding);
    }
}

} // namespace sorafuzz
