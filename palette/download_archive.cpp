#include "palette/download_archive.h"

#include "library/lha_archive.h"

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
        out.reason = QStringLiteral("圧縮ファイルに使えない名前があります: %1").arg(QString::fromUtf8(read.refusedName));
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
        const QString name = QString::fromUtf8(member.name);
        // The decoded name is checked again: it becomes a path below `folder`.
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
            || name.contains(QLatin1Char('\\')) || name.contains(QChar(0))) {
            undo();
            out.reason = QStringLiteral("圧縮ファイルに使えない名前があります: %1").arg(name);
            return out;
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
        if (!out.files.contains(target.fileName()))
            out.files << target.fileName();
    }
    out.unpacked = true;
    return out;
}

} // namespace sora
