// The editing level, the allocation layer and the per-part layer-listing switch.

#include "qvi.h"
#include "qvi_internal.h"

int Qvi_GetPartsLayerDispSW(int part, int &listed)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    listed = p->layerListed ? 1 : 0;
    return 0;
}

int Qvi_SetPartsLayerDispSW(int part, int listed)
{
    qv::Part *p = partAt(part);
    QV_FAIL_IF(!p, -1);
    p->layerListed = listed != 0;
    return 0;
}

int Qvi_GetCurrentParts() { return eng().currentLevel; }

int Qvi_GetAllocateLayer() { return eng().allocateLayer; }
