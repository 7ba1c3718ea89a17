#pragma once
// A part or sample row of the library table as a script (.qrs, see
// docs/formats/script.md): one top part named as the row, its shapes, and
// for a sample the parts placed in it as child parts with their own shapes.

#include "librarygen/library_table.h"

#include <QByteArray>

namespace sora::librarygen {

/// The script of `item`; the parts a sample places are looked up in `table`.
QByteArray itemScript(const LibraryTable &table, const ItemRow &item);

} // namespace sora::librarygen
