// Part actions: the flat calls over the action of an instance group and the
// play-back of parts.

#include "qvi.h"
#include "qvi_internal.h"


int Qvi_CheckAction(int) { return -1; }
int Qvi_CreateNewAction(int) { return -1; }
int Qvi_DeleteAction(int) { return -1; }
int Qvi_GetActionNum(int) { return -1; }
int Qvi_SetActionNum(int, int) { return -1; }
int Qvi_GetActionOffset(int, int, float &, Vector3 &, Vector3 &, Vector3 &) { return -1; }
int Qvi_SetActionOffset(int, int, float, const Vector3 &, const Vector3 &, const Vector3 &) { return -1; }
int Qvi_GetActionOffsetByTime(int, double, Vector3 &, Vector3 &, Vector3 &) { return -1; }
int Qvi_NeglectActionOffset(int part)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    return 0;
}
int Qvi_GetActionType(int, int &, int &) { return -1; }
int Qvi_SetActionType(int, int, int) { return -1; }
int Qvi_GetSoundSwitch(int) { return -1; }
int Qvi_SetSoundSwitch(int, int) { return -1; }

int Qvi_QueAction(int part)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    return 1;
}

int Qvi_StopAction(int part)
{
    QV_FAIL_IF(part != 0 && !constPartAt(part), -1);
    return 0;
}

int Qvi_GetActionStatus(int) { return -1; }
int Qvi_GetRotatedVector(const Vector3 &, Vector3 &) { return 0; }
int Qvi_SetHandleSW(int) { return 0; }
int Qvi_GetHandleSW() { return 1; }
