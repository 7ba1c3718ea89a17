#include "output/lha/lha_writer.h"

#include "output/lha/lh5_encoder.h"

#include <algorithm>
#include <limits>

namespace sora::lha {

namespace {

// Level-2 header: fixed part, then extended headers, each of them a type
// byte, its data and the size of the next one (0 after the last).
constexpr int FixedHeaderSize = 26; // up to and with the first extended header's size
constexpr quint8 CommonHeader = 0x00; // the CRC-16 of the whole header
constexpr quint8 FileNameHeader = 0x01;
constexpr quint8 UnixPermissionHeader = 0x50;
constexpr quint16 RegularFileMode = 0100644;
constexpr char UnixOs = 'U';
constexpr char EndMark = 0;

void PutLe16(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void PutLe32(QByteArray &out, quint32 v)
{
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

void SetLe16(QByteArray &out, qsizetype at, quint32 v)
{
    out[at] = char(v & 0xFF);
    out[at + 1] = char((v >> 8) & 0xFF);
}

/// Appends an extended header with `data`; its size goes into the "next
/// size" field at `sizeField`. Answers where its own "next size" field is.
qsizetype PutExtendedHeader(QByteArray &header, qsizetype sizeField, quint8 type, QByteArrayView data)
{
    SetLe16(header, sizeField, quint32(1 + data.size() + 2));
    header.append(char(type));
    header.append(data.data(), data.size());
    const qsizetype next = header.size();
    PutLe16(header, 0);
    return next;
}

} // namespace

bool IsValidMemberName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    return name.toUtf8().size() <= 255;
}

QByteArray EncodeMember(const QString &name, QByteArrayView data, const QDateTime &modified, Packing packing)
{
    QByteArray packed = EncodeLh5(data);
    const bool stored = packing == Packing::Smallest && packed.size() >= data.size();
    if (stored)
        packed = QByteArray(data.data(), data.size());
    const QDateTime when = modified.isValid() ? modified : QDateTime::currentDateTimeUtc();
    const qint64 seconds = std::clamp<qint64>(when.toSecsSinceEpoch(), 0, std::numeric_limits<quint32>::max());

    QByteArray header;
    PutLe16(header, 0); // total size, set below
    header.append(stored ? "-lh0-" : "-lh5-", 5);
    PutLe32(header, quint32(packed.size()));
    PutLe32(header, quint32(data.size()));
    PutLe32(header, quint32(seconds));
    header.append(char(0x20)); // reserved; MS-DOS "archive" attribute in older levels
    header.append(char(2));    // header level
    PutLe16(header, Crc16(data));
    header.append(UnixOs);
    const qsizetype first = header.size();
    PutLe16(header, 0);
    Q_ASSERT(header.size() == FixedHeaderSize);

    qsizetype sizeField = PutExtendedHeader(header, first, CommonHeader, QByteArray(2, '\0'));
    const qsizetype crcAt = FixedHeaderSize + 1;
    sizeField = PutExtendedHeader(header, sizeField, FileNameHeader, name.toUtf8());
    QByteArray mode;
    PutLe16(mode, RegularFileMode);
    PutExtendedHeader(header, sizeField, UnixPermissionHeader, mode);
    // A header whose size has a zero low byte would read as the end mark:
    // one byte more.
    if ((header.size() & 0xFF) == 0)
        header.append(char(0));
    SetLe16(header, 0, quint32(header.size()));
    SetLe16(header, crcAt, Crc16(header));
    return header + packed;
}

LhaWriter::LhaWriter(const QString &path, Packing packing) : m_file(path), m_packing(packing)
{
    if (!m_file.open(QIODevice::WriteOnly))
        fail(m_file.errorString());
}

bool LhaWriter::fail(const QString &error)
{
    m_failed = true;
    m_error = error;
    return false;
}

bool LhaWriter::addMember(const QString &name, QByteArrayView data, const QDateTime &modified)
{
    if (m_failed)
        return false;
    if (!IsValidMemberName(name))
        return fail(QStringLiteral("\"%1\" cannot be the name of an archive member.").arg(name));
    if (quint64(data.size()) > std::numeric_limits<quint32>::max())
        return fail(QStringLiteral("\"%1\" is too large for an LHA archive.").arg(name));
    const QByteArray member = EncodeMember(name, data, modified, m_packing);
    if (m_file.write(member) != member.size())
        return fail(m_file.errorString());
    return true;
}

bool LhaWriter::commit()
{
    if (m_failed) {
        m_file.cancelWriting();
        return false;
    }
    if (m_file.write(&EndMark, 1) != 1 || !m_file.commit())
        return fail(m_file.errorString());
    return true;
}

bool WriteLhaArchive(const QString &path, const std::vector<LhaMember> &members, QString *error, Packing packing)
{
    LhaWriter writer(path, packing);
    bool ok = true;
    for (const LhaMember &member : members)
        if (!writer.addMember(member.name, member.data, member.modified)) {
            ok = false;
            break;
        }
    ok = ok && writer.commit();
    // An archive that was not committed is dropped with the writer.
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

} // namespace sora::lha
