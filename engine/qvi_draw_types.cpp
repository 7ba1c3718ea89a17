// The parts' draw types and the switch that lets them take effect.

#include "qvi.h"
#include "qvi_internal.h"

int Qvi_GetPartsDrawTypeEnabled() { return scn().partDrawTypesEnabled() ? 1 : 0; }

int Qvi_SetPartsDrawTypeEnabled(int on)
{
    scn().setPartDrawTypesEnabled(on != 0);
    return 0;
}

int Qvi_GetPartsDrawType(int part, int &code)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    code = p->drawType;
    return 0;
}

int Qvi_SetPartsDrawType(int part, int code, int /*reserved*/)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    QV_FAIL_IF(!scn().isDrawTypeCode(code), -2);
    partAt(part)->drawType = code;
    return 0;
}
