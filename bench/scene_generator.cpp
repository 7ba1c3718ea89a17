// Placeholder so that the benchmarks link until the scene generator lands;
// replace wholesale.
#include "scene_generator.h"
