/*
 * Gives each start-up test a fresh program context, registered as the current program while the
 * test runs. Set-up goes from the settings to the folders to the context, and tear-down releases
 * them in the opposite order. Tests reach the program through the context and read back what it
 * logged as lines.
 */
#pragma once
// The start-up against folders of the test's own: settings, log, lock, temp
// and runtime folders all live below the test's temporary folder
// (ProgramFolders).

#include "application_quit.h"
#include "program_folders.h"
#include "settings_fixture.h"

#include "recording_presenter.h"

#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"
#include "qvi.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QTimer>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>

class StartTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_folders.emplace(folder());
        context = std::make_unique<sora::ProgramContext>();
        sora::setProgram(context.get());
    }
    void TearDown() override
    {
        clearApplicationQuit();
        Qvi_ReleaseSynchroObject();
        // The registered pointer is cleared before the context is deleted, so nothing can reach a
        // destroyed object through it.
        sora::setProgram(nullptr);
        context.reset();
        m_folders.reset();
        SettingsTest::TearDown();
    }

    QString lockFolder() const { return ProgramFolders::lockFolderOf(folder()); }
    QString lockPath() const { return lockFolder() + QStringLiteral("/soraberuta.lock"); }
    QStringList logLines() const
    {
        QFile f(context->log.filePath());
        // A log that can't be opened reads as no lines.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    std::unique_ptr<sora::ProgramContext> context;
    RecordingPresenter messages;

private:
    std::optional<ProgramFolders> m_folders;
};
