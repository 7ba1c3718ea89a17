#pragma once
// Files for the browser's tests, made in the test's own folder: bitmaps of
// a given size and depth, part files with a preview and a comment, damaged
// and truncated files, and texture banks.

#include "engine.h"
#include "io/scene_file.h"
#include "platform/texture_bank.h"
#include "qvi.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace browser_test {

inline QString writeBmp(const QString &path, int width, int height, bool blackAndWhite = false)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    if (blackAndWhite) {
        image = image.convertToFormat(QImage::Format_Mono);
    }
    EXPECT_TRUE(image.save(path, "BMP")) << path.toStdString();
    return path;
}

inline QString writePart(const QString &path, const QString &comment, QSize preview = QSize(96, 64))
{
    QImage picture(preview, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 200));
    qv::engine().reset();
    QString error;
    EXPECT_TRUE(qv::saveSceneFile(path, picture, qv::engine().scene(), 0, comment, 0, &error)) << error.toStdString();
    return path;
}

/// A file that starts like a BMP but ends inside its pixels.
inline QString writeTruncated(const QString &path, const QString &source)
{
    QFile in(source);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() / 2));
    return path;
}

inline QString writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
}

inline QString writeBank(const QString &path, const std::map<QString, qv::TextureBankAttribute> &attributes,
                         int sizeMode, double width, double height)
{
    qv::TextureBank bank;
    bank.picture = QImage(64, 64, QImage::Format_RGB32);
    bank.picture.fill(Qt::darkGreen);
    bank.info.sizeMode = sizeMode;
    bank.info.width = width;
    bank.info.height = height;
    bank.attributes = attributes;
    QString error;
    EXPECT_TRUE(qv::writeTextureBank(path, bank, &error)) << error.toStdString();
    return path;
}

} // namespace browser_test
