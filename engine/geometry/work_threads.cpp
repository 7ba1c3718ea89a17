/*
 * Counts usable processors from the Linux affinity mask, or from the hardware count where that is
 * unavailable, at least 1.
 */
#include "work_threads.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace qv {

std::size_t usableProcessors()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::size_t(std::max(1, CPU_COUNT(&set)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace qv
