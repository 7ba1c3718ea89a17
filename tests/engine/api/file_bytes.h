#pragma once
// Reading back what the engine wrote.

#include <QByteArray>
#include <QFile>
#include <QString>

/// The bytes of the file at `path`; a marker no file the tests write holds
/// when it cannot be read, so that a comparison shows it.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}
