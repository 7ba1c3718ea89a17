#pragma once
// libzip, loaded the first time a workbook is filled. Only the tally sheet
// uses it, so the program does not load it (and the cryptography library it
// needs) at start. The functions keep libzip's own declarations.

#include <zip.h>

namespace sora {

struct ZipLibrary {
    decltype(&zip_open) open = nullptr;
    decltype(&zip_open_from_source) openFromSource = nullptr;
    decltype(&zip_close) close = nullptr;
    decltype(&zip_discard) discard = nullptr;
    decltype(&zip_stat_init) statInit = nullptr;
    decltype(&zip_stat) stat = nullptr;
    decltype(&zip_fopen) fopen = nullptr;
    decltype(&zip_fread) fread = nullptr;
    decltype(&zip_fclose) fclose = nullptr;
    decltype(&zip_error_init) errorInit = nullptr;
    decltype(&zip_error_fini) errorFini = nullptr;
    decltype(&zip_source_buffer_create) sourceBufferCreate = nullptr;
    decltype(&zip_source_buffer) sourceBuffer = nullptr;
    decltype(&zip_source_free) sourceFree = nullptr;
    decltype(&zip_name_locate) nameLocate = nullptr;
    decltype(&zip_file_replace) fileReplace = nullptr;
};

/// libzip's functions, loaded on the first call and kept for the rest of the
/// run; null when the library cannot be loaded or lacks one of them.
const ZipLibrary *zipLibrary();

} // namespace sora
