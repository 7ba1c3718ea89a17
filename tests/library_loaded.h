#pragma once
// Whether a shared library is mapped into this test program already: for
// the suites that check a library is loaded on first use, not at start.

#include <dlfcn.h>

namespace sora::test {

inline bool libraryLoaded(const char *soname)
{
    void *library = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (library)
        dlclose(library); // only the reference just taken
    return library != nullptr;
}

} // namespace sora::test
