#pragma once
// Where things land: the part origin dialog and its origin move, and the
// placement base with its dialog, its settings and its marker in the panes.

#include "panes/drag_placement_base.h"
#include "panes/origin_adjust.h"
#include "panes/origin_dialog.h"
#include "panes/placement_base_dialog.h"
