#pragma once
// A downloaded LHA archive (.lzh, or a self-extracting .exe, which is read
// and never run) unpacked flat into a private folder, each member under its
// bare name, before its files are filed into the palettes.

#include <QString>
#include <QStringList>

#include <string>

namespace sora {

struct UnpackedArchive {
    bool unpacked = false; ///< the archive read, checked and written out whole
    QStringList files;     ///< the files written, in the archive's order
    QString reason;        ///< !unpacked: why, for the user
};

/// The name text of a stored member name: UTF-8 when the bytes are UTF-8,
/// else Shift_JIS (archives made on Windows), else Latin-1.
QString LhaMemberNameText(const std::string &stored);

/// Unpacks the archive file `archive` into the existing folder `folder`.
/// Nothing is written unless the whole archive reads and checks; a member
/// that cannot be written removes what was written before it.
UnpackedArchive UnpackLhaArchive(const QString &archive, const QString &folder);

/// True for a name that is unpacked rather than filed: its last three
/// characters, lower-cased, are "lzh" or "exe".
bool IsArchiveName(const QString &name);

} // namespace sora
