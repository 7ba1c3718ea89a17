// The walk-through's engine calls beside the walking step: the paced turn,
// the picking answers of the click-to-walk, and the sensors.

#include "qvi.h"
#include "qvi_internal.h"

int Qvi_TurnAround(float) { return -1; }

int Qvi_GetSelectBoundary(int, Vector3 &, Vector3 &) { return -1; }

int Qvi_IsTopParts(int) { return 0; }

int Qvi_CheckSensor(int, Vector3 &, int) { return 0; }
