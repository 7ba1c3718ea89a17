#pragma once
// Items of uneven size worked on by a few threads, each taking the next item
// when it is done with its last.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace qv {

/// Processors this process may run on (a process pinned to some of them
/// works on that many threads).
std::size_t usableProcessors();

/// Runs work(worker, item) for every item of [0, count) on at most
/// `maxWorkers` threads, the caller's among them; `worker` numbers the
/// threads from 0 (the caller) so that each may keep state of its own. Items
/// are taken in order, each by one thread. When no thread can be started,
/// the caller does all. The first exception a call throws is thrown here
/// once every thread has ended.
template <class Work>
void forEachOnThreads(std::size_t count, std::size_t maxWorkers, Work work)
{
    const std::size_t workers = std::clamp<std::size_t>(std::min(maxWorkers, count), 1, 64);
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> errors(workers);
    auto run = [&](std::size_t worker) {
        try {
            for (std::size_t i = next++; i < count; i = next++)
                work(worker, i);
        } catch (...) {
            errors[worker] = std::current_exception();
            next = count; // the others stop after their item
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    for (std::size_t w = 1; w < workers; ++w) {
        try {
            threads.emplace_back(run, w);
        } catch (const std::system_error &) {
            break; // no more threads to be had: the ones started and this one work
        }
    }
    run(0);
    for (std::thread &t : threads)
        t.join();
    for (const std::exception_ptr &e : errors)
        if (e)
            std::rethrow_exception(e);
}

} // namespace qv
