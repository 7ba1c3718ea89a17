#include "walk_ctl_class.h"
