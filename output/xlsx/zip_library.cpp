/*
 * Binds libzip at run time: load() opens the shared library and looks up each function by name,
 * and zipLibrary() hands out the filled table. Callers must check for null before using it.
 */
#include "output/xlsx/zip_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace sora {

namespace {

constexpr char kZipLibrary[] = "libzip.so.4";

bool load(ZipLibrary &zip)
{
    void *library = dlopen(kZipLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    // The cast takes its type from the member being filled, so each pointer keeps libzip's own
    // signature.
    const auto find = [library](auto &function, const char *name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        return function != nullptr;
    };
    return find(zip.open, "zip_open") && find(zip.openFromSource, "zip_open_from_source")
        && find(zip.close, "zip_close") && find(zip.discard, "zip_discard") && find(zip.statInit, "zip_stat_init")
        && find(zip.stat, "zip_stat") && find(zip.fopen, "zip_fopen") && find(zip.fread, "zip_fread")
        && find(zip.fclose, "zip_fclose") && find(zip.errorInit, "zip_error_init")
        && find(zip.errorFini, "zip_error_fini") && find(zip.sourceBufferCreate, "zip_source_buffer_create")
        && find(zip.sourceBuffer, "zip_source_buffer") && find(zip.sourceFree, "zip_source_free")
        && find(zip.nameLocate, "zip_name_locate") && find(zip.fileReplace, "zip_file_replace");
}

} // namespace

const ZipLibrary *zipLibrary()
{
    // The static runs load() once, even with several threads calling. A failure is kept too: null
    // stays null without another try.
    static const ZipLibrary *const loaded = [] {
        static ZipLibrary zip;
        return load(zip) ? &zip : nullptr;
    }();
    return loaded;
}

} // namespace sora
