#pragma once
// The DXF files of fixtures/, written by tools/make-dxf-fixtures.py, and
// small files the tests write themselves.

#include "dxf_square_face.h"

#include <QFile>
#include <QString>

#include <initializer_list>
#include <utility>

inline QString dxfFixture(const char *name)
{
    return QStringLiteral(DXF_FIXTURES "/") + QString::fromUtf8(name);
}

inline QByteArray dxfFixtureBytes(const char *name)
{
    QFile f(dxfFixture(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// DXF text of group pairs given as "code value" lines, in the sections a
/// reader needs.
inline QByteArray dxfPairs(std::initializer_list<std::pair<int, QByteArray>> pairs)
{
    QByteArray text;
    for (const auto &[code, value] : pairs)
        text += QByteArray::number(code) + "\n" + value + "\n";
    return text;
}

/// A MINSERT of `rows` x `columns` copies of a block of `faces` 3D faces
/// without area, beside one sound face.
inline QByteArray minsertOfFlatFaces(int rows, int columns, int faces)
{
    QByteArray flat;
    for (int i = 0; i < faces; ++i)
        flat += dxfPairs({{0, "3DFACE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"},
                          {31, "0"}, {12, "2"}, {22, "0"}, {32, "0"}, {13, "2"}, {23, "0"}, {33, "0"}});
    return dxfPairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "FLAT"}, {70, "0"},
                     {10, "0"}, {20, "0"}, {30, "0"}})
           + flat
           + dxfPairs({{0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"},
                       {8, "0"}, {2, "FLAT"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, QByteArray::number(columns)},
                       {71, QByteArray::number(rows)}, {44, "1"}, {45, "1"}})
           + DxfSquareFace(0, 0, 1).mid(DxfSquareFace(0, 0, 1).indexOf("0\n3DFACE"));
}

