#pragma once
// What the fuzz targets share: a quiet engine, a scratch folder for the files
// they hand to it, and a check that a refused read left the open scene alone.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace sorafuzz {

/// Once per process: silences the engine's log (a fatal message still
/// aborts), points the settings store at the scratch folder and starts a
/// fresh engine.
void setUp();

/// A folder of this process's own, removed when it ends.
const QString &scratchFolder();

/// Writes the bytes to `name` in the scratch folder and returns its path.
QString writeScratchFile(const QString &name, const std::uint8_t *data, std::size_t size);
QString writeScratchFile(const QString &name, const QByteArray &bytes);

/// A fresh engine whose scene holds a little of everything (parts, a shared
/// group with an attribute record, shapes of every type, a colour, a light,
/// a view), so that a read has work to leave alone.
void resetWithContent();

/// The open scene as the engine saves it: equal before and after a read
/// that was refused.
QByteArray sceneSnapshot();

/// `bytes` with the CRC of every chunk from `firstChunk` on that fits in it
/// set right (our chunks: a 4-byte tag, a 4-byte little-endian length, the
/// data, a 4-byte CRC-32 of the data), so that mutations reach the records
/// inside instead of stopping at the checksum.
QByteArray withRightChunkCrcs(QByteArray bytes, qsizetype firstChunk);

/// Stops the run (a finding) with `what` on stderr.
[[noreturn]] void fail(const char *what);

/// Fails unless the scene is still `before`: called after a refused read.
void expectUnchanged(const QByteArray &before, const char *reader);

/// Works with the open scene as the program does after a read: fits the
/// views and picks once.
void useScene();

/// Fails with `finding` unless the open scene, saved, reads back: the user
/// could not open again what they saved.
void expectReadsBack(const char *finding);

} // namespace sorafuzz
