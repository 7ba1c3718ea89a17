#include "palette/download_archive.h"

#include "library/lha_archive.h"
#include "library/palette_file_transfer.h"
#include "palette/download_service.h" // IsSafeItemName

#include "core/basics/file_error_text.h"
#include "core/dialogs/long_work.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace sora {

bool IsArchiveName(const QString &name)
{
    const QString end = name.right(3).toLower();
    return end == QLatin1String("lzh") || end == QLatin1String("exe");
}

namespace {

QString ReadingArchiveText() { return QStringLiteral("圧縮ファイルを読んでいます..."); }
QString WritingMembersText() { return QStringLiteral("圧縮ファイルを展開しています..."); }

/// The refusal of a member's name, its control characters shown as their
/// pictures (a line feed as "␊") so that the whole name can be read.
QString UnsafeNameText(const std::string &utf8)
{
    QString shown = QString::fromUtf8(utf8);
    for (QChar &c : shown) {
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    }
    return QStringLiteral("圧縮ファイルに使えない名前があります: %1").arg(shown);
}

} // namespace

UnpackedArchive UnpackLhaArchive(const QString &archive, const QString &folder, WorkProgress *progress)
{
    UnpackedArchive out;
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly)) {
        out.reason = FileErrorText(FileAction::Read, archive, errno);
        return out;
    }
    if (file.size() > qint64(kLhaUnpackLimit)) {
        out.reason = QStringLiteral("圧縮ファイルが大きすぎます。");
        return out;
    }
    // Said while the file is read in, too: a large archive takes a moment.
    if (progress)
        progress->startStage(ReadingArchiveText(), 0);
    const QByteArray bytes = file.readAll();
    if (progress)
        progress->startStage(ReadingArchiveText(), bytes.size());
    const LhaArchive read = ReadLhaArchive(
        reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()), kLhaUnpackLimit,
        [progress](std::size_t done, std::size_t) {
            if (!progress)
                return true;
            progress->setDone(qint64(done));
            return !progress->stopRequested();
        });
    switch (read.result) {
    case LhaArchive::Result::Read: break;
    case LhaArchive::Result::Stopped: out.stopped = true; return out;
    case LhaArchive::Result::NoArchive: out.reason = QStringLiteral("LHA 圧縮ファイルではありません。"); return out;
    case LhaArchive::Result::Damaged: out.reason = QStringLiteral("圧縮ファイルが壊れています。"); return out;
    case LhaArchive::Result::TooLarge: out.reason = QStringLiteral("圧縮ファイルの中身が大きすぎます。"); return out;
    case LhaArchive::Result::UnsafeName:
        out.reason = UnsafeNameText(read.refusedName);
        return out;
    }
    const QString base = QDir(folder).absolutePath() + QLatin1Char('/');
    const auto undo = [&out] {
        for (const QString &written : std::as_const(out.files))
            QFile::remove(written);
        out.files.clear();
    };
    if (progress)
        progress->startStage(WritingMembersText(), qint64(read.members.size()));
    for (const LhaMember &member : read.members) {
        if (progress && progress->stopRequested()) {
            undo();
            out.stopped = true;
            return out;
        }
        if (progress)
            progress->advance();
        QString name = QString::fromUtf8(member.name);
        // The decoded name is checked again: it becomes a path below `folder`.
        if (!IsSafeItemName(name)) {
            undo();
            out.reason = UnsafeNameText(member.name);
            return out;
        }
        // A second member of the same name (two folders flattened into one,
        // or the name stored twice) is kept under a numbered name of its own.
        if (out.files.contains(base + name)) {
            const QString free = PaletteFileTransfer::FreeName(base, name);
            if (free.isEmpty()) {
                undo();
                out.reason = QStringLiteral("圧縮ファイルに同じ名前のファイルが多すぎます: %1").arg(name);
                return out;
            }
            out.renamed.append({name, free});
            name = free;
        }
        // A plain write: the folder is private until the whole archive is
        // out, and a failure takes back what was written (a file kept safe
        // on disk one by one would cost a disk flush per member).
        QFile target(base + name);
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || target.write(member.data.data(), qint64(member.data.size())) != qint64(member.data.size())
            || !target.flush()) {
            out.reason = FileErrorText(FileAction::Write, name, errno);
            target.close();
            QFile::remove(target.fileName());
            undo();
            return out;
        }
        target.close();
        out.files << target.fileName();
    }
    out.unpacked = true;
    return out;
}

} // namespace sora
