#pragma once
// LHA archives (.lzh) written by the program: members packed with -lh5-
// under level-2 headers (UTF-8 names, Unix time), each with its CRC-16, and
// the end mark. The file is written through QSaveFile: it takes its name only
// once complete, and a failed write leaves what was there before.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QSaveFile>
#include <QString>

#include <vector>

namespace sora::lha {

/// How a member's data is stored.
enum class Packing {
    /// -lh5-, or stored as it is (-lh0-) when packing would not make it smaller.
    Smallest,
    /// -lh5- whatever the result.
    AlwaysLh5,
};

/// Whether `name` can be a member's name: not empty, no "/", "\" or NUL,
/// not "." or "..", and at most 255 bytes in UTF-8.
bool IsValidMemberName(const QString &name);

/// The bytes of one member: its level-2 header followed by its data.
/// Expects a valid name (IsValidMemberName) and less than 4 GiB of data.
QByteArray EncodeMember(const QString &name, QByteArrayView data, const QDateTime &modified,
                        Packing packing = Packing::Smallest);

/// One archive file. Members are added in order; commit() ends the archive
/// and gives the file its name. Without commit() nothing is written.
class LhaWriter {
public:
    explicit LhaWriter(const QString &path, Packing packing = Packing::Smallest);
    LhaWriter(const LhaWriter &) = delete;
    LhaWriter &operator=(const LhaWriter &) = delete;

    /// Adds a member named `name` with `data`; `modified` invalid means now.
    /// False (see errorString) for a name IsValidMemberName refuses, data of
    /// 4 GiB or more, or a failed write; the archive then cannot be committed.
    bool addMember(const QString &name, QByteArrayView data, const QDateTime &modified = {});
    /// Writes the end mark and puts the file in place. False when anything failed.
    bool commit();
    /// Why the last step failed; empty when nothing failed.
    QString errorString() const { return m_error; }

private:
    bool fail(const QString &error);

    QSaveFile m_file;
    Packing m_packing;
    QString m_error;
    bool m_failed = false;
};

/// A member to write with WriteLhaArchive.
struct LhaMember {
    QString name;
    QByteArray data;
    QDateTime modified;
};

/// Writes `members` into an archive at `path`. False, with `error` set and
/// the previous file at `path` untouched, when it failed.
bool WriteLhaArchive(const QString &path, const std::vector<LhaMember> &members, QString *error = nullptr,
                     Packing packing = Packing::Smallest);

} // namespace sora::lha
