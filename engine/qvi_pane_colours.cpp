// The colours of the orthographic panes' axes, grid and lines: engine
// settings the drawing reads (see EngineState). A colour's top byte is
// ignored, so 0xFFFFFFFF is white.

#include "engine.h"
#include "qvi.h"
#include "qvi_internal.h"

namespace {

int get(int value, int &colour)
{
    colour = value;
    return 0;
}

int set(int &value, int colour)
{
    value = colour & 0xffffff;
    return 0;
}

} // namespace

int Qvi_GetAxisColor(int &colour) { return get(eng().axisColour, colour); }
int Qvi_SetAxisColor(int colour) { return set(eng().axisColour, colour); }
int Qvi_GetGridColor(int &colour) { return get(eng().gridColour, colour); }
int Qvi_SetGridColor(int colour) { return set(eng().gridColour, colour); }
int Qvi_GetOrthoForeColor(int &colour) { return get(eng().orthoForeColour, colour); }
int Qvi_SetOrthoForeColor(int colour) { return set(eng().orthoForeColour, colour); }
