// The ray-tracing snapshot and its Z-buffer image.

#include "qvi.h"

int Qvi_RaytraceFileOut(int, const QString &, int, int) { return -1; }

int Qvi_SaveImageByZBuffer(const QString &, const QString &, int, int, int, int, int, int, const QString &, int)
{
    return -1;
}
