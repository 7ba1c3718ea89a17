#pragma once
// The main of a benchmark that measures memory as the program uses it: the
// heap limits the program sets at its start (app/main.cpp), so that memory a
// benchmark gave back is reused as it is in the program.

#include "render/frame_memory.h"

#include <benchmark/benchmark.h>

inline int RunBenchmarksWithProgramHeap(int argc, char **argv)
{
    qv::keepFrameMemoryInHeap();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
