#pragma once
// A throw-away folder tree for the palette tests: folders, files and caption
// files made on demand below one temporary folder.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/// A 24-bit BMP of one colour, as a library picture or a part file's preview.
inline QByteArray LibraryBmp(int width, int height, QColor colour = Qt::darkCyan)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

class LibraryTree {
public:
    LibraryTree() { EXPECT_TRUE(m_root.isValid()); }

    QString path(const QString &relative = {}) const
    {
        return relative.isEmpty() ? m_root.path() : m_root.filePath(relative);
    }
    /// Makes the folder (and those above it); its full path.
    QString folder(const QString &relative) const
    {
        EXPECT_TRUE(QDir().mkpath(path(relative)));
        return path(relative);
    }
    /// Writes the file (making its folder); its full path.
    QString file(const QString &relative, const QByteArray &bytes = {}) const
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile f(full);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return full;
    }
    /// A folder with its caption in "tabname.txt".
    QString captioned(const QString &relative, const QString &caption) const
    {
        const QString full = folder(relative);
        file(relative + QStringLiteral("/tabname.txt"), caption.toUtf8() + "\n");
        return full;
    }

private:
    QTemporaryDir m_root;
};
