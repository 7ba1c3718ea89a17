#pragma once
// The text of a small DXF file for tests: one 3D face, a square of `side`
// from (x, y, 0), in the file's unit.

#include <QByteArray>

inline QByteArray DxfSquareFace(double x, double y, double side)
{
    QByteArray text = "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\n0\n";
    const double xs[] = {x, x + side, x + side, x};
    const double ys[] = {y, y, y + side, y + side};
    for (int i = 0; i < 4; ++i) {
        text += QByteArray::number(10 + i) + "\n" + QByteArray::number(xs[i]) + "\n";
        text += QByteArray::number(20 + i) + "\n" + QByteArray::number(ys[i]) + "\n";
        text += QByteArray::number(30 + i) + "\n0\n";
    }
    text += "0\nENDSEC\n0\nEOF\n";
    return text;
}
