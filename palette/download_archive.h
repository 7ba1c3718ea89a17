#pragma once
// A downloaded LHA archive (.lzh, or a self-extracting .exe, which is read
// and never run) unpacked flat into a private folder, each member under its
// bare name, before its files are filed into the palettes. No member is lost:
// members that share a bare name are written under numbered names.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <string>

namespace sora {

class WorkProgress;

struct UnpackedArchive {
    bool unpacked = false; ///< the archive read, checked and written out whole
    bool stopped = false;  ///< !unpacked: the user stopped it (nothing is left written)
    QStringList files;     ///< the files written, in the archive's order
    /// Members whose name an earlier member had taken, each with the
    /// numbered name it was written under instead.
    QList<QPair<QString, QString>> renamed;
    QString reason;        ///< !unpacked: why, for the user
};

/// Unpacks the archive file `archive` into the existing folder `folder`.
/// Nothing is written unless the whole archive reads and checks; a member
/// that cannot be written removes what was written before it, and so does
/// a stop asked for through `progress` (may be null), which follows the
/// reading and the writing. Names are UTF-8 on disk.
UnpackedArchive UnpackLhaArchive(const QString &archive, const QString &folder, WorkProgress *progress = nullptr);

/// True for a name that is unpacked rather than filed: its last three
/// characters, lower-cased, are "lzh" or "exe".
bool IsArchiveName(const QString &name);

} // namespace sora
