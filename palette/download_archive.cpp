#include "palette/download_archive.h"

#include "library/lha_archive.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace sora {

bool IsArchiveName(const QString &name)
{
    const QString end = name.right(3).toLower();
    return end == QLatin1String("lzh") || end == QLatin1String("exe");
}

QString LhaMemberNameText(const std::string &stored)
{
    const QByteArray bytes(stored.data(), qsizetype(stored.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder sjis("Shift_JIS");
    if (sjis.isValid()) {
        text = sjis.decode(bytes);
        if (!sjis.hasError())
            return text;
    }
    return QString::fromLatin1(bytes);
}

UnpackedArchive UnpackLhaArchive(const QString &archive, const QString &folder)
{
    UnpackedArchive out;
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly)) {
        out.reason = file.errorString();
        return out;
    }
    if (file.size() > qint64(kLhaUnpackLimit)) {
        out.reason = QStringLiteral("圧縮ファイルが大きすぎます。");
        return out;
    }
    const QByteArray bytes = file.readAll();
    const LhaArchive read =
        ReadLhaArchive(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    switch (read.result) {
    case LhaArchive::Result::Read: break;
    case LhaArchive::Result::NoArchive: out.reason = QStringLiteral("LHA 圧縮ファイルではありません。"); return out;
    case LhaArchive::Result::Damaged: out.reason = QStringLiteral("圧縮ファイルが壊れています。"); return out;
    case LhaArchive::Result::TooLarge: out.reason = QStringLiteral("圧縮ファイルの中身が大きすぎます。"); return out;
    case LhaArchive::Result::UnsafeName:
        out.reason = QStringLiteral("圧縮ファイルに使えない名前があります: %1").arg(LhaMemberNameText(read.refusedName));
        return out;
    }
    const QString base = QDir(folder).absolutePath() + QLatin1Char('/');
    const auto undo = [&out] {
        for (const QString &written : std::as_const(out.files))
            QFile::remove(written);
        out.files.clear();
    };
    for (const LhaMember &member : read.members) {
        const QString name = LhaMemberNameText(member.name);
        // The decoded name is checked again: it becomes a path below `folder`.
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
            || name.contains(QLatin1Char('\\')) || name.contains(QChar(0))) {
            undo();
            out.reason = QStringLiteral("圧縮ファイルに使えない名前があります: %1").arg(name);
            return out;
        }
        QSaveFile target(base + name);
        if (!target.open(QIODevice::WriteOnly)
            || target.write(member.data.data(), qint64(member.data.size())) != qint64(member.data.size())
            || !target.commit()) {
            out.reason = target.errorString();
            undo();
            return out;
        }
        if (!out.files.contains(target.fileName()))
            out.files << target.fileName();
    }
    out.unpacked = true;
    return out;
}

} // namespace sora
