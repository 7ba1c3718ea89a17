/*
 * Gives tests two independent judges of an archive: one decodes its members in-process for
 * comparison with the source data, the other runs an external command and hands back its exit code
 * and text. Neither throws; trouble shows as an empty list, a false `crcMatches` or -1.
 */
#pragma once
// Reading back what the LHA writer made, by other programs: liblhasa and the
// lhasa package's `lha` command.

#include "output/lha/lh5_encoder.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

extern "C" {
#include <lhasa.h>
}

namespace lha_check {

/// A member as liblhasa reads it back.
struct ReadMember {
    QString name;
    QByteArray method;
    QByteArray data;
    bool crcMatches = false;
};

// Members come in archive order; an archive that cannot be opened gives an empty list.
inline std::vector<ReadMember> ReadWithLhasa(const QString &path)
{
    std::vector<ReadMember> members;
    QByteArray local = QFile::encodeName(path);
    LHAInputStream *stream = lha_input_stream_from(local.data());
    if (!stream)
        return members;
    LHAReader *reader = lha_reader_new(stream);
    while (LHAFileHeader *header = lha_reader_next_file(reader)) {
        ReadMember member;
        member.name = QString::fromUtf8(header->filename);
        member.method = QByteArray(header->compress_method);
        QByteArray buffer(65536, '\0');
        // Data is gathered in pieces of at most 64 KiB until a read returns 0.
        for (;;) {
            const size_t n = lha_reader_read(reader, buffer.data(), size_t(buffer.size()));
            if (n == 0)
                break;
            member.data.append(buffer.constData(), qsizetype(n));
        }
        // The checksum is recomputed over the decoded bytes, so a wrong header value or wrong data
        // both give false.
        member.crcMatches = sora::lha::Crc16(member.data) == header->crc;
        members.push_back(member);
    }
    lha_reader_free(reader);
    lha_input_stream_free(stream);
    return members;
}

/// `lha <arguments>` in `folder`; the exit code, -1 when it did not run.
inline int RunLha(const QStringList &arguments, const QString &folder, QByteArray *output = nullptr)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("lha"));
    if (program.isEmpty()) {
        ADD_FAILURE() << "the lha command (Debian package lhasa) is not installed";
        return -1;
    }
    QProcess lha;
    lha.setWorkingDirectory(folder);
    lha.setProcessChannelMode(QProcess::MergedChannels);
    lha.start(program, arguments);
    // A run over two minutes or a crash gives -1 and leaves `output` unchanged.
    if (!lha.waitForFinished(120000) || lha.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = lha.readAll();
    return lha.exitCode();
}

} // namespace lha_check
