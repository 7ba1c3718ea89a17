/*
 * Defines the qv.api logging category that the engine's calls warn through.
 */
#include "qvi_internal.h"

Q_LOGGING_CATEGORY(lcQvi, "qv.api")
