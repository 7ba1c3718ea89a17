#pragma once
// The DXF files of fixtures/, written by tools/make-dxf-fixtures.py.

#include <QFile>
#include <QString>

inline QString dxfFixture(const char *name)
{
    return QStringLiteral(DXF_FIXTURES "/") + QString::fromUtf8(name);
}

inline QByteArray dxfFixtureBytes(const char *name)
{
    QFile f(dxfFixture(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
