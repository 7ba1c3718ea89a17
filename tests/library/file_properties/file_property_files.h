#pragma once
// Files for the property dialogs' tests: a part file holding a cuboid with a
// colour, a texture and (optionally) maker data, damaged copies of it, and a
// snapshot of the open scene to show that nothing reached it.

#include "app/qstring_printer.h"
#include "browser_files.h"
#include "engine.h"
#include "io/scene_file.h"
#include "qvi.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace file_properties_test {

struct PartFileContent {
    Vector3 factors{2, 1, 1};
    Vector3 box{100, 50, 80}; ///< the cuboid's size, mm
    bool withAttribute = true;
    QString maker = QStringLiteral("ACME");
    QString attribute; ///< the group's attribute text
};

/// The attribute text of four fields padded to 48, 48, 16 and 144 characters.
inline QString attributeText(const QString &name, const QString &number, const QString &price,
                             const QString &remark)
{
    return name.leftJustified(48, u' ', true) + number.leftJustified(48, u' ', true)
           + price.leftJustified(16, u' ', true) + remark.leftJustified(144, u' ', true);
}

/// A texture of the open scene for the image `name`, written in `folder`.
inline int createTexture(const QString &folder, const QString &name)
{
    browser_test::writeBmp(folder + u'/' + name, 8, 8);
    EXPECT_EQ(Qvi_SetSearchPath(0, 0, folder), 0);
    const int texture = Qvi_CreateTexture(name);
    Qvi_DeleteSearchPath(0, 0);
    EXPECT_GE(texture, 0);
    return texture;
}

/// Writes a part file of one part (the file's root) with a 96 x 64 preview;
/// its cuboid has a colour and a texture (an image beside the file). The
/// engine's open scene is emptied before and after.
inline QString writePartFile(const QString &path, const PartFileContent &content = {})
{
    qv::engine().reset();
    Qvi_SetUnit(0);
    const int part = Qvi_CreateChildParts(0);
    const int model = Qvi_CreateModel();
    EXPECT_EQ(Qvi_AddModel(part, model), 0);
    const int shape = Qvi_CreateShape(model, 2);
    Vector3 location, rotation, size = content.box;
    EXPECT_EQ(Qvi_SetShapeOffset(model, shape, location, rotation, size), 0);
    Vector3 partLocation, partRotation, factors = content.factors;
    EXPECT_EQ(Qvi_SetPartsOffset(part, partLocation, partRotation, factors), 0);
    const int colour = Qvi_CreateColor();
    EXPECT_EQ(Qvi_SetShapeColor(model, shape, colour), 0);
    const int texture = createTexture(QFileInfo(path).path(), QStringLiteral("wood.bmp"));
    EXPECT_EQ(Qvi_SetShapeTexture(model, shape, texture), 0);
    if (content.withAttribute) {
        const int record = Qvi_CreateAttribute();
        EXPECT_EQ(Qvi_AddAttribute(model, record), 0);
        EXPECT_EQ(Qvi_SetAttribute(record, content.attribute, 1), 0);
        EXPECT_EQ(Qvi_SetMakerAttribute(record, content.maker), 0);
    }
    QImage preview(96, 64, QImage::Format_RGB32);
    preview.fill(QColor(30, 90, 200));
    QString error;
    EXPECT_TRUE(qv::saveSceneFile(path, preview, qv::engine().scene(), part, QStringLiteral("chair"), 0, &error))
        << error.toStdString();
    // The file brings a colour and a texture that a load would add.
    const std::optional<qv::LoadedFile> saved = qv::readSceneFile(path, qv::bmpPreviewSize(path).value_or(0), &error);
    EXPECT_TRUE(saved && saved->scene->textures().count() == 1 && saved->scene->colours().count() >= 1)
        << error.toStdString();
    qv::engine().reset();
    return path;
}

/// The file at `source` with `edit` applied to its bytes, written at `path`.
template <class Edit>
QString writeEdited(const QString &path, const QString &source, Edit edit)
{
    QFile in(source);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    edit(bytes);
    return browser_test::writeBytes(path, bytes);
}

/// What a file may not change in the open scene.
struct SceneSnapshot {
    int parts = 0;
    int colours = 0;
    int textures = 0;
    std::uint64_t revision = 0;

    static SceneSnapshot take()
    {
        const qv::Scene &scene = qv::engine().scene();
        return {scene.partCount(), scene.colours().count(), scene.textures().count(), scene.revision()};
    }
    friend bool operator==(const SceneSnapshot &, const SceneSnapshot &) = default;
};

/// An open document with a part, a colour and a texture of its own (an
/// image written in `folder`).
inline SceneSnapshot openDocument(const QString &folder)
{
    qv::engine().reset();
    Qvi_SetUnit(0);
    const int part = Qvi_CreateChildParts(0);
    Qvi_SetPartsColor(part, Qvi_CreateColor());
    EXPECT_EQ(Qvi_SetPartsTexture(part, createTexture(folder, QStringLiteral("stone.bmp"))), 0);
    EXPECT_EQ(qv::engine().scene().textures().count(), 1);
    return SceneSnapshot::take();
}

inline QString dxfFixture(const char *name)
{
    return QStringLiteral(DXF_FIXTURES "/") + QString::fromUtf8(name);
}

} // namespace file_properties_test
