// The colours of the orthographic panes' axes, grid and lines.

#include "qvi.h"

int Qvi_GetAxisColor(int &colour) { colour = 0; return -1; }
int Qvi_SetAxisColor(int) { return -1; }
int Qvi_GetGridColor(int &colour) { colour = 0; return -1; }
int Qvi_SetGridColor(int) { return -1; }
int Qvi_GetOrthoForeColor(int &colour) { colour = 0; return -1; }
int Qvi_SetOrthoForeColor(int) { return -1; }
