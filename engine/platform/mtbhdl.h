#pragma once
// Our stand-in of the maker's texture-bank reader: banks opened by path and
// addressed by handle. Handles are small positive numbers, never given twice
// in a run; a handle that was never given or is closed fails cleanly. For the
// user-interface thread only, like the rest of the engine.

#include "texture_bank.h"

#include <QString>

/// Opens the bank at `path`: its handle (> 0) when the whole file reads as a
/// bank, 0 when it does not (missing, damaged, a plain picture...).
int OpenMTB(const QString &path);

/// Fills `info` with the record of texture `info.textureNumber` (a bank holds
/// texture 1). 0 on success; -1 for a bad handle or another texture number,
/// `info` then untouched.
int GetTextureData(int handle, qv::TextureBankInfo &info);

/// Closes the bank. 0 on success, -1 for a bad handle.
int CloseMTB(int handle);

namespace qv {

/// The bank an open handle names; null for a bad handle. Valid until the
/// handle is closed.
const TextureBank *openTextureBank(int handle);

} // namespace qv
