/*
 * Builds the Japanese explanation of a failed file operation from an errno value. Where a library
 * has kept only the system's message, the number is first recovered by searching that message for
 * the known system texts, and then takes the same route through SystemErrorReason.
 */
#include "core/basics/file_error_text.h"

#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace sora {

QString SystemErrorReason(int error)
{
    switch (error) {
    case ENAMETOOLONG: return QStringLiteral("ファイル名が長すぎます。");
    // EDQUOT is not defined on every platform, hence the guard around its label.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("ディスクの空き容量が足りません。");
    case EACCES:
    case EPERM: return QStringLiteral("アクセスが許可されていません。");
    case EROFS: return QStringLiteral("読み取り専用の場所です。");
    case ENOENT: return QStringLiteral("ファイルまたはフォルダが見つかりません。");
    case ENOTDIR: return QStringLiteral("途中のフォルダ名がフォルダではありません。");
    case EISDIR: return QStringLiteral("同じ名前のフォルダがあります。");
    case EEXIST: return QStringLiteral("同じ名前のファイルがあります。");
    case EMFILE:
    case ENFILE: return QStringLiteral("開いているファイルが多すぎます。");
    case EIO: return QStringLiteral("ディスクの読み書きに失敗しました。");
    case EILSEQ: return QStringLiteral("ファイル名に使えない文字が含まれています。");
    default: break;
    }
    return error > 0 ? QStringLiteral("ファイルを扱えませんでした（エラー番号 %1）。").arg(error)
                     : QStringLiteral("ファイルを扱えませんでした。");
}

QString SystemErrorReasonIn(const QString &message)
{
    // The longest text found wins: "No such device" is part of no other,
    // but a short text may be part of a longer one.
    int found = 0;
    qsizetype foundLength = 0;
    for (int error = 1; error < 256; ++error) {
        const QString text = QString::fromLocal8Bit(std::strerror(error));
        // The strict comparison skips empty texts and keeps the lower number on a tie; "Unknown
        // error" is the placeholder for unassigned numbers.
        if (text.size() > foundLength && !text.startsWith(QLatin1String("Unknown error")) && message.contains(text)) {
            found = error;
            foundLength = text.size();
        }
    }
    // With no match found is still 0, which gives the general text without a number.
    return SystemErrorReason(found);
}

QString FileDeviceErrorReason(const QFileDevice &file) { return SystemErrorReasonIn(file.errorString()); }

QString FileErrorText(FileAction action, const QString &name, int error)
{
    const QString head = action == FileAction::Read ? QStringLiteral("「%1」を読み込めませんでした。")
                                                    : QStringLiteral("「%1」を書き込めませんでした。");
    // The reason is appended after arg has run, so only the name is substituted.
    return head.arg(name) + u'\n' + SystemErrorReason(error);
}

} // namespace sora
