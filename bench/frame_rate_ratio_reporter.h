#pragma once
// A console reporter that, after the usual report, prints for every run of
// one comparison benchmark the frame times of the two things it drew side by
// side, their frame rates and the ratio of those rates. The benchmark leaves
// the two mean frame times (ms) and the median of the per-frame ratios in its
// counters. RunFrameRateBenchmarks is the main of such a benchmark program;
// PrepareDrawingProcess starts any drawing benchmark's process.

#include "render/frame_memory.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class FrameRateRatioReporter : public benchmark::ConsoleReporter {
public:
    struct Names {
        std::string benchmark;               ///< the comparison benchmark's name (a prefix)
        std::string firstCounter, secondCounter; ///< their mean frame times, ms
        std::string firstLabel, secondLabel;     ///< as printed
        std::string medianCounter = "median_ratio";
    };
    explicit FrameRateRatioReporter(Names names) : m_names(std::move(names)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred
                || run.benchmark_name().rfind(m_names.benchmark, 0) != 0)
                continue;
            const auto first = run.counters.find(m_names.firstCounter);
            const auto second = run.counters.find(m_names.secondCounter);
            const auto median = run.counters.find(m_names.medianCounter);
            if (first != run.counters.end() && second != run.counters.end() && median != run.counters.end())
                m_lines.push_back({run.benchmark_name(), first->second.value, second->second.value,
                                   median->second.value});
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Line &l : m_lines)
            std::printf("%s: %s %.1f ms (%.1f fps), %s %.1f ms (%.1f fps), frame-rate ratio %.2f"
                        " (median of frames %.2f)\n",
                        l.name.c_str(), m_names.firstLabel.c_str(), l.firstMs, 1000 / l.firstMs,
                        m_names.secondLabel.c_str(), l.secondMs, 1000 / l.secondMs, l.firstMs / l.secondMs,
                        l.medianRatio);
    }

private:
    struct Line {
        std::string name;
        double firstMs, secondMs, medianRatio;
    };
    Names m_names;
    std::vector<Line> m_lines;
};

/// Leaves what the reporter reads in the counters of a comparison run: the
/// two mean frame times (ms) under their names and the median of the
/// per-frame ratios (`ratios`, sorted here).
inline void SetFrameRateCounters(benchmark::State &state, const FrameRateRatioReporter::Names &names,
                                 double firstSeconds, double secondSeconds, std::vector<double> &ratios)
{
    std::sort(ratios.begin(), ratios.end());
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters[names.firstCounter] = firstSeconds / n * 1e3;
    state.counters[names.secondCounter] = secondSeconds / n * 1e3;
    state.counters[names.medianCounter] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}

/// What a drawing benchmark's process needs before its application object:
/// a display, or Qt's offscreen platform when there is none, and the heap
/// kept for frame memory as the program keeps it.
inline void PrepareDrawingProcess()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::keepFrameMemoryInHeap();
}

/// Runs the program's benchmarks on a display, or offscreen when there is
/// none, with the reporter for `names`; `release` lets go of what the
/// benchmarks kept (GL contexts) while the application still exists.
inline int RunFrameRateBenchmarks(int argc, char **argv, FrameRateRatioReporter::Names names,
                                  const std::function<void()> &release)
{
    PrepareDrawingProcess();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    FrameRateRatioReporter reporter(std::move(names));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    release();
    return 0;
}
