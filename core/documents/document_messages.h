#pragma once
// The fixed texts of the document commands: questions, refusals, failures
// and the status-bar texts of long loads and saves.

#include <QString>

namespace sora::docmsg {

// ---- status bar
inline QString Loading() { return QStringLiteral("データ読み込み中．．．しばらくお待ち下さい"); }
inline QString LoadFailed() { return QStringLiteral("読み込みに失敗しました"); }
inline QString LoadDone() { return QStringLiteral("読み込みが終了しました"); }
inline QString Saving() { return QStringLiteral("データ保存中．．．しばらくお待ち下さい"); }
inline QString SaveFailed() { return QStringLiteral("保存に失敗しました"); }
inline QString SaveDone() { return QStringLiteral("保存が終了しました"); }
/// The progress window's text while a file is read.
inline QString LoadingWindowText() { return QStringLiteral("ファイルを読み込んでいます。\n\nしばらくお待ちください。"); }

// ---- titles
inline QString ConfirmTitle() { return QStringLiteral("確認"); }
inline QString SaveConfirmTitle() { return QStringLiteral("保存確認"); }

// ---- questions
inline QString SaveBeforeOpen() { return QStringLiteral("ファイルを開く前に、変更を保存しますか？"); }
inline QString SaveBeforeQuit() { return QStringLiteral("終了する前に変更を保存しますか？"); }
inline QString ConfirmQuit() { return QStringLiteral("終了します。よろしいですか？"); }
inline QString ConfirmOverwrite() { return QStringLiteral("同名ファイルが存在します。上書きしますか？"); }

// ---- open and import
inline QString FileMissing(const QString &path)
{
    return QStringLiteral("ファイル [") + path + QStringLiteral("] は存在しません");
}
/// A document that could not be read; the open document stays.
inline QString DocumentUnreadable(const QString &path)
{
    return QStringLiteral("ファイル [") + path + QStringLiteral("] を読み込めませんでした。\n")
        + QStringLiteral("ファイルが壊れているか、このプログラムでは読めない形式です。\n")
        + QStringLiteral("開いていたデータはそのまま残っています。");
}
/// A part file, DXF file or script that could not be read; the scene is unchanged.
inline QString FileUnreadable(const QString &path)
{
    return QStringLiteral("ファイル [") + path + QStringLiteral("] を読み込めませんでした。\n")
        + QStringLiteral("ファイルが壊れているか、このプログラムでは読めない形式です。");
}
inline QString ScriptMissing() { return QStringLiteral("ファイルが存在しません。"); }

// ---- save
inline QString ReadOnlyCurrentFile(const QString &path)
{
    return QStringLiteral("「") + path + QStringLiteral("」は、\n読み取り専用ファイルのため、上書き保存ができません。");
}
inline QString ReadOnlyChosenFile(const QString &path)
{
    return QStringLiteral("「") + path + QStringLiteral("」は、\n読み取り専用ファイルのため保存ができません。");
}
inline QString TooFewColours() { return QStringLiteral("２５６色モードでは、ファイルの保存ができません。"); }
inline QString PathNotFound(const QString &path)
{
    return QStringLiteral("「") + path + QStringLiteral("」は、\nパスが見つからないため、上書き保存ができません。");
}
inline QString CannotWrite()
{
    return QStringLiteral("書き込みができません。書き込み禁止になっていないか、\nディスクが一杯でないか確認してください。");
}

} // namespace sora::docmsg
