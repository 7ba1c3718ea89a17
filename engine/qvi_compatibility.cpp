// The records a part carries for the sibling interior design program.

#include "qvi.h"
#include "qvi_internal.h"

// Stores, reads and clears two optional records on a part, the parameters and the light, each
// independent of the other. The getters tell a bad part (-1) from a part without the record (1).
int Qvi_GetIDParam2(int part, qv::CompatParams &params)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    if (!p->compatibility.params)
        return 1;
    // The caller's `params` are written just when a record exists, so after a 1 they still hold
    // their former values.
    params = *p->compatibility.params;
    return 0;
}

int Qvi_SetIDParam2(int part, const qv::CompatParams &params)
{
    qv::Part *p = partAt(part);
    QV_FAIL_IF(!p, -1);
    // The whole record is replaced, or created if the part had none; to change one field, read it
    // first and write it back.
    p->compatibility.params = params;
    return 0;
}

int Qvi_ClearIDParam(int part)
{
    qv::Part *p = partAt(part);
    QV_FAIL_IF(!p, -1);
    p->compatibility.params.reset();
    return 0;
}

int Qvi_GetIDLight(int part, qv::CompatLight &light)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    if (!p->compatibility.light)
        return 1;
    light = *p->compatibility.light;
    return 0;
}

int Qvi_SetIDLight(int part, const qv::CompatLight &light)
{
    qv::Part *p = partAt(part);
    QV_FAIL_IF(!p, -1);
    p->compatibility.light = light;
    return 0;
}

int Qvi_ClearIDLight(int part)
{
    qv::Part *p = partAt(part);
    QV_FAIL_IF(!p, -1);
    // Clearing a part that has no light record is not an error and also returns 0.
    p->compatibility.light.reset();
    return 0;
}
