/*
 * Measures the time since the last auto-save, writes a copy of the scene when one is due, and
 * keeps the list of copies in the registry. countTime() raises g_AutoSaveDue, AutoSave() acts on
 * it, and only a successful save clears it again. Both the timed and the emergency save go through
 * writeCopy(), which writes a partial file, renames it and only then changes the list. The time
 * comes from m_clock throughout, so file names, texts and intervals follow the same clock.
 */
#include "core/lifecycle/document_auto_save.h"

#include "core/lifecycle/auto_save_copies.h"
#include "core/basics/held_temporary.h"
#include "core/lifecycle/files_layout.h"
#include "core/start/main_window_hooks.h"
#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"
#include "core/lifecycle/recent_files_menu.h"
#include "core/settings/registry_key.h"
#include "qvi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace sora {

namespace {

struct CopyEntry {
    bool present = false; ///< the date or the file is stored
    QString date, time, file;
};

// Index 0 is the newest copy. The whole list is read into memory first, so writeCopy() can shift
// entries without losing a value it still needs.
std::array<CopyEntry, files::AutoSaveCopyCount> readEntries(const RegistryKey &key)
{
    std::array<CopyEntry, files::AutoSaveCopyCount> entries;
    for (int i = 0; i < files::AutoSaveCopyCount; ++i) {
        CopyEntry &e = entries[std::size_t(i)];
        const std::optional<QString> date = key.readString(files::AutoSaveDate(i));
        const std::optional<QString> file = key.readString(files::AutoSaveFile(i));
        // A time without a date or a file does not make an entry.
        e.present = date.has_value() || file.has_value();
        e.date = date.value_or(QString()).trimmed();
        e.time = key.readString(files::AutoSaveTime(i)).value_or(QString()).trimmed();
        e.file = file.value_or(QString()).trimmed();
    }
    return entries;
}

/// Writes entry i; values it does not have are removed (a date is what
/// lists an entry in the menu).
void writeEntry(RegistryKey &key, int i, const CopyEntry &e)
{
    // Removing an empty value matters when entries shift: an entry without a time, moved into slot
    // 1, must not keep the time that stood there before.
    const auto put = [&](const QString &name, const QString &value) {
        if (e.present && !value.isEmpty())
            key.writeString(name, value);
        else
            key.remove(name);
    };
    put(files::AutoSaveDate(i), e.date);
    put(files::AutoSaveTime(i), e.time);
    put(files::AutoSaveFile(i), e.file);
}

/// A name in `folder` that no file has yet: the given one, else with "-n".
QString freeName(const QDir &folder, const QString &name)
{
    QString candidate = name;
    // The partial name is tested too, so a name still being written counts as taken. A second save
    // within the same second gets "-1", a third "-2".
    for (int n = 1; QFileInfo::exists(folder.filePath(candidate))
                    || QFileInfo::exists(folder.filePath(AutoSaveCopies::partialName(candidate)));
         ++n)
        candidate = name + QStringLiteral("-%1").arg(n);
    return candidate;
}

} // namespace

DocumentAutoSave::DocumentAutoSave(ProgramContext &context, MainWindowHooks &window, MessagePresenter &messages,
                   RecentFilesMenu *menu, WallClock clock)
    : m_c(context)
    , m_window(window)
    , m_messages(messages)
    , m_menu(menu)
    , m_clock(std::move(clock))
{
    // Reads m_clock, so it has to run after the member has been initialised.
    restartCount();
}

QString DocumentAutoSave::savingText() { return QStringLiteral("自動保存中．．．しばらくお待ちください。"); }

QString DocumentAutoSave::savedText(const QString &date, const QString &time)
{
    return QStringLiteral("自動保存しました[") + date + u' ' + time + u']';
}

QString DocumentAutoSave::failedText(const QString &date, const QString &time)
{
    return QStringLiteral("自動保存できませんでした[") + date + u' ' + time + u']';
}

QString DocumentAutoSave::failureTitle() { return QStringLiteral("自動保存"); }

QString DocumentAutoSave::failureMessage(const QString &folder)
{
    return QStringLiteral("自動保存ファイルを保存できませんでした。\n保存先：") + folder
           + QStringLiteral("\n作業中のファイルは、ご自分で保存してください。");
}

void DocumentAutoSave::restartCount() { m_since = m_clock(); }

void DocumentAutoSave::countTime(int intervalSeconds)
{
    const QDateTime now = m_clock();
    qint64 elapsed = m_since.secsTo(now);
    if (elapsed < 0) {
        // The clock was set back: the interval starts again from here.
        m_since = now;
        elapsed = 0;
    }
    StartEnvironmentValues &v = m_c.startEnvironment;
    // Whole minutes, rounded down: 125 seconds give 2. The cap is applied in 64 bits, before the
    // conversion to int could overflow.
    v.g_AutoSaveMinutes = int(std::min<qint64>(elapsed / 60, std::numeric_limits<int>::max()));
    // With an interval of 600, 599 seconds leave the flag alone and 600 set it; zero or a negative
    // interval never sets it. The flag is not cleared here, so it stays up until a save succeeds.
    if (intervalSeconds > 0 && elapsed >= intervalSeconds)
        v.g_AutoSaveDue = 1;
}

DocumentAutoSave::Outcome DocumentAutoSave::AutoSave()
{
    StartEnvironmentValues &v = m_c.startEnvironment;
    // The due flag survives this return. If the interval passes while the document is unchanged,
    // the first call after a change saves at once.
    if (m_c.state.g_DocumentModified == 0 || v.g_AutoSaveDue == 0 || v.g_ExternalBusy == 1)
        return Outcome::NotRun;

    m_window.ShowStatusMessage(savingText());
    m_window.setBusyCursor(true);
    // Taken once, so the file name, the listed date and time, the status text and the new count
    // agree even when saving takes long.
    const QDateTime now = m_clock();
    const QString date = now.toString(QLatin1String(files::DateFormat));
    const QString time = now.toString(QLatin1String(files::TimeFormat));
    QString error;
    const QString copy = writeCopy(now, error);
    // Done before the result is looked at, because a failure may open a message box, which should
    // not appear under the busy cursor.
    m_window.setBusyCursor(false);
    if (copy.isEmpty()) {
        reportFailure(date, time, error);
        return Outcome::Failed;
    }
    v.g_AutoSaveMinutes = 0;
    v.g_AutoSaveDue = 0;
    // The next interval runs from the moment this save began, so the time spent writing counts
    // towards it.
    m_since = now;
    // Ends the run of failures, so a later failure shows its message again.
    m_failureShown = false;
    m_window.ShowStatusMessage(savedText(date, time));
    return Outcome::Saved;
}

// Leaves the due flag, the minutes and the count untouched and shows nothing on screen; a failure
// goes to the log only.
QString DocumentAutoSave::saveEmergencyCopy()
{
    QString error;
    const QString copy = writeCopy(m_clock(), error);
    if (copy.isEmpty())
        m_c.WriteOperationLog(QStringLiteral("緊急保存失敗：") + error);
    return copy;
}

QString DocumentAutoSave::writeCopy(const QDateTime &now, QString &error)
{
    const QString date = now.toString(QLatin1String(files::DateFormat));
    const QString time = now.toString(QLatin1String(files::TimeFormat));
    const QString folderPath = AutoSaveCopies::folder();
    // The result is not checked here; the isDir() test below decides, and it also catches a plain
    // file standing at that path.
    QDir().mkpath(folderPath);
    const QFileInfo folderInfo(folderPath);
    if (!folderInfo.isDir()) {
        error = QStringLiteral("保存先フォルダを作成できません：") + folderPath;
        return {};
    }
    const QDir folder(folderPath);
    const QString name = freeName(folder, AutoSaveCopies::fileName(now));
    const QString target = folder.filePath(name);
    const QString partial = folder.filePath(AutoSaveCopies::partialName(name));
    QString comment = AutoSaveCopies::comment(date, time);
    // Comes before this save's own partial file is created.
    AutoSaveCopies::removeLeftoverPartials();
    // Held while it is written, so that no clean-up takes it.
    const HeldTemporary hold(partial, true);
    // The engine is called only once the hold is obtained, and any result other than 0 counts as a
    // failed write.
    if (!hold.held() || Qvi_SaveFile(0, partial, comment, 0, 3) != 0) {
        QFile::remove(partial);
        error = QStringLiteral("ファイルを書き込めません：") + partial;
        return {};
    }
    // rename() replaces nothing here (the name is free) and is atomic: the
    // copy appears whole or not at all.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partial);
        error = QStringLiteral("ファイル名を変更できません：") + target;
        return {};
    }

    // The list is touched only after the file is complete under its final name; a failed save
    // leaves the earlier entries as they were.
    RegistryKey key(QLatin1String(files::Key));
    const auto old = readEntries(key);
    // The oldest copy drops off the list; its file goes unless another entry
    // still names it, and only when it is the program's own.
    const CopyEntry &dropped = old[files::AutoSaveCopyCount - 1];
    if (dropped.present && !dropped.file.isEmpty() && dropped.file != old[0].file && dropped.file != old[1].file)
        AutoSaveCopies::deleteOwnCopy(dropped.file);
    // With A, B, C listed and N new, the list becomes N, A, B. Working from the last slot up, it
    // passes through A, B, B and A, A, B, so an interruption leaves a duplicate rather than losing
    // A or B.
    writeEntry(key, 2, old[1]);
    writeEntry(key, 1, old[0]);
    writeEntry(key, 0, CopyEntry{true, date, time, target});
    if (m_menu) {
        // The menu is told which slots were listed before the shift, judged by the date alone,
        // since an entry without a date is not shown there.
        std::array<bool, 3> listed{};
        for (int i = 0; i < files::AutoSaveCopyCount; ++i)
            listed[std::size_t(i)] = !old[std::size_t(i)].date.isEmpty();
        m_menu->moveAutoSaveEntriesDown(listed);
    }
    m_lastCopy = target;
    return target;
}

void DocumentAutoSave::reportFailure(const QString &date, const QString &time, const QString &error)
{
    // The log line and the status text come with each failure; only the message box is held back
    // after the first.
    m_c.WriteOperationLog(QStringLiteral("自動保存失敗：") + error);
    m_window.ShowStatusMessage(failedText(date, time));
    if (m_failureShown)
        return;
    // Set before the box is shown, so a further failure while it is open would not open a second
    // one.
    m_failureShown = true;
    m_messages.show(failureTitle(), failureMessage(AutoSaveCopies::folder()), MessagePresenter::Icon::Warning,
                    MessagePresenter::Buttons::Ok);
}

} // namespace sora
