#pragma once
// The start-up against folders of the test's own: settings, log, lock and
// temp folders all live below the test's temporary folder.

#include "settings_fixture.h"

#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"
#include "qvi.h"

#include <QLockFile>
#include <QStringList>

#include <deque>
#include <memory>

/// Message boxes that record what they were asked to show and answer from a script.
class RecordingPresenter : public sora::MessagePresenter {
public:
    struct Shown {
        QString title, text;
        Icon icon;
        Buttons buttons;
    };
    Answer show(const QString &title, const QString &text, Icon icon, Buttons buttons) override
    {
        shown.push_back({title, text, icon, buttons});
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        if (answers.empty())
            return Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<Shown> shown;
    std::deque<Answer> answers;
};

class StartTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        qputenv("XDG_STATE_HOME", QFile::encodeName(folder() + QStringLiteral("/state")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder() + QStringLiteral("/data")));
        qputenv("TMPDIR", QFile::encodeName(folder() + QStringLiteral("/tmp")));
        QDir().mkpath(folder() + QStringLiteral("/tmp"));
        qv::setLockFolder(lockFolder());
        context = std::make_unique<sora::ProgramContext>();
        sora::setProgram(context.get());
    }
    void TearDown() override
    {
        Qvi_ReleaseSynchroObject();
        sora::setProgram(nullptr);
        context.reset();
        qv::setLockFolder(QString());
        qunsetenv("XDG_STATE_HOME");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("TMPDIR");
        SettingsTest::TearDown();
    }

    QString lockFolder() const { return folder() + QStringLiteral("/run"); }
    QString lockPath() const { return lockFolder() + QStringLiteral("/soraberuta.lock"); }
    QStringList logLines() const
    {
        QFile f(context->log.filePath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    std::unique_ptr<sora::ProgramContext> context;
    RecordingPresenter messages;
};
