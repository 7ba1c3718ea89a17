#pragma once
// The state of a drawing benchmark program: made on first use, when the
// application exists, and released (with its renderer) before the
// application goes.

#include <memory>

template <class T>
class LazyBench {
public:
    static T &get()
    {
        if (!slot())
            slot() = std::make_unique<T>();
        return *slot();
    }
    static void release() { slot().reset(); }

private:
    static std::unique_ptr<T> &slot()
    {
        static std::unique_ptr<T> made;
        return made;
    }
};
