#pragma once
// Calling a hook that may not be connected: the std::function hooks of the
// subsystems' *Hooks structs are skipped while empty, and a question gets
// its fallback answer.

#include <utility>

namespace sora {

/// Runs `hook` with the arguments when it is connected.
template <class Hook, class... Args>
void callHook(const Hook &hook, Args &&...args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

/// The hook's answer, or `fallback` when it is not connected.
template <class Hook, class Result, class... Args>
Result askHook(const Hook &hook, Result fallback, Args &&...args)
{
    return hook ? Result(hook(std::forward<Args>(args)...)) : fallback;
}

} // namespace sora
