/*
 * Decides at start-up whether an auto-saved copy belongs to the run that ended abnormally, and
 * puts the question to the user. beginSession() must come first: it takes over the previous run's
 * start time, which candidate() then compares with the time of the newest listed copy. candidate()
 * only reads, and an empty path means no offer; showing the question with ask() is left to the
 * caller.
 */
#include "core/lifecycle/abnormal_end_recovery.h"

#include "core/lifecycle/auto_save_copies.h"
#include "core/lifecycle/files_layout.h"
#include "core/basics/message_presenter.h"
#include "core/basics/operation_log.h"
#include "core/settings/registry_key.h"

#include <QFileInfo>

namespace sora {

namespace {

// Joins the stored date and time with a space and parses them in one go. When either half is
// missing or malformed the parse fails, and the file's modification time is used instead.
QDateTime copyTime(const RegistryKey &files, const QString &path)
{
    const QString date = files.readString(files::AutoSaveDate(0)).value_or(QString()).trimmed();
    const QString time = files.readString(files::AutoSaveTime(0)).value_or(QString()).trimmed();
    const QDateTime stored = QDateTime::fromString(date + u' ' + time, QLatin1String(files::DateFormat)
                                                                              + QLatin1Char(' ')
                                                                              + QLatin1String(files::TimeFormat));
    if (stored.isValid())
        return stored;
    return QFileInfo(path).lastModified();
}

} // namespace

AbnormalEndRecovery::AbnormalEndRecovery(WallClock clock)
    : m_clock(std::move(clock))
{
}

void AbnormalEndRecovery::beginSession()
{
    const TextSetting &decl = lifecycle::SystemStartTime;
    RegistryKey key(QLatin1String(decl.key));
    // Has to be read before the write below replaces it, or the copy would be compared with this
    // run's own start.
    m_crashedStart = QDateTime::fromString(PeekSetting(key, decl).trimmed(), QLatin1String(lifecycle::StartTimeFormat));
    key.writeString(QLatin1String(decl.name), m_clock().toString(QLatin1String(lifecycle::StartTimeFormat)));
    // What a copy being written when a run ended left of it.
    AutoSaveCopies::removeLeftoverPartials();
}

QString AbnormalEndRecovery::candidate(int prevAbend) const
{
    if (prevAbend != 1)
        return {};
    if (RegistryKey::check(QLatin1String(files::Key), RegistryKey::User) != 0)
        return {};
    const RegistryKey files(QLatin1String(files::Key));
    const QString path = files.readString(files::AutoSaveFile(0)).value_or(QString()).trimmed();
    // A listed copy may have been deleted since, so the entry alone is not enough.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    if (m_crashedStart.isValid()) {
        // Whole seconds are compared: for a start at 10:00:00, a file time of 10:00:00.500 is
        // ruled out and 10:00:01 is accepted.
        const QDateTime saved = copyTime(files, path);
        // Written in the same second as the start or before: not this run's.
        if (!saved.isValid() || saved.toSecsSinceEpoch() <= m_crashedStart.toSecsSinceEpoch())
            return {};
    }
    return path;
}

QString AbnormalEndRecovery::offerTitle() { return QStringLiteral("データの復旧"); }

QString AbnormalEndRecovery::offerText()
{
    return QStringLiteral("前回、システムの異常終了が検出されました。\n"
                          "自動保存されたファイルである程度、回復が可能です。\n"
                          "今、回復しますか？\n"
                          "（後から回復することも可能です。その場合は、システムのファイルメニューから実行してください。）");
}

QString AbnormalEndRecovery::offerLogLine() { return QStringLiteral("自動保存ファイル回復確認"); }

bool AbnormalEndRecovery::ask(MessagePresenter &messages, const OperationLog *log) const
{
    if (log)
        log->write(offerLogLine());
    // Any answer other than Yes counts as a refusal.
    return messages.show(offerTitle(), offerText(), MessagePresenter::Icon::Information,
                         MessagePresenter::Buttons::YesNo)
           == MessagePresenter::Answer::Yes;
}

} // namespace sora
