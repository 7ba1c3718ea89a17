#pragma once
// The program as app/main.cpp starts it (session_start.h). Everything the
// session connects is the program's own; the test only drives it and reads
// what came out. Settings, log, lock and temp folders live in the test's own
// folder.

#include "session_start.h"
#include "start_fixture.h"

#include "frame/session/main_window.h"
#include "frame/session/main_window_session.h"
#include "panes/pane_surface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QApplication>
#include <QTimer>
#include <QThread>

#include <functional>

class RunningSession : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        // No progress window of the sibling program and no sounds.
        setUserInt("ExchangeInfo", "BridgeFlag", 1);
    }

    void TearDown() override
    {
        endSession();
        StartTest::TearDown();
    }

    /// Ends the running program as the user does and lets go of what it
    /// installed, so that another can start.
    void endSession() { endProgramSession(session, *context); }

    /// Starts the program with `arguments` (without the program name), as
    /// app/main.cpp does; true when it goes on into the event loop.
    bool start(const QStringList &arguments = {})
    {
        return startProgramSession(*context, messages, session, arguments);
    }

#ifdef SORA_TEST_SHARE_DIR
    /// Starts with the shipped `sample` ("sample/house.qrm") of the build's
    /// share folder, the program installed there so that the sample's
    /// pictures are found, and waits until the perspective pane has its
    /// size; true when both happened.
    bool startShippedSample(const char *sample)
    {
        qputenv("SORABERUTA_SHARE_DIR", SORA_TEST_SHARE_DIR);
        setUserString("Directories", "InstallDir", QStringLiteral(SORA_TEST_SHARE_DIR "/"));
        return start({QStringLiteral(SORA_TEST_SHARE_DIR "/") + QString::fromLatin1(sample)})
               && waitFor([this] { return window().drawAreaPicture(3)->width() > 100; });
    }
#endif

    sora::MainWindow &window() { return session->window(); }

    /// A part under the root whose group holds one 1000 mm cube at the part's origin.
    static int cubePart()
    {
        const int part = Qvi_CreateChildParts(0);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 at{}, rot{}, size{1000, 1000, 1000};
        Qvi_SetShapeOffset(model, shape, at, rot, size);
        return part;
    }

    /// A left-button drag in `pane` as the pane reports it: press, two
    /// moves, release; `midway` runs between the moves and the release.
    void drag(int pane, QPointF from, QPointF to, const std::function<void()> &midway = {})
    {
        sora::PaneSurface *surface = window().drawAreaPicture(pane);
        ASSERT_NE(surface, nullptr);
        const QPointF half = (from + to) / 2;
        emit surface->mousePressed(pane, sora::PaneInput::LeftButton, 0, float(from.x()), float(from.y()));
        emit surface->mouseMoved(pane, sora::PaneInput::LeftButton, 0, float(half.x()), float(half.y()));
        emit surface->mouseMoved(pane, sora::PaneInput::LeftButton, 0, float(to.x()), float(to.y()));
        if (midway)
            midway();
        emit surface->mouseReleased(pane, sora::PaneInput::LeftButton, 0, float(to.x()), float(to.y()));
    }

    /// Lets the event loop run until `done` holds, at most `ms` milliseconds.
    static bool waitFor(const std::function<bool()> &done, int ms = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > ms)
                return false;
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return true;
    }

    /// Answers the next dialog of type D once it is the active modal widget.
    template <class D>
    static void answerWhenShown(std::function<void(D &)> answer)
    {
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
            if (auto *d = qobject_cast<D *>(QApplication::activeModalWidget())) {
                poll->stop();
                poll->deleteLater();
                answer(*d);
            }
        });
        poll->start(10);
    }

    std::unique_ptr<sora::MainWindowSession> session;
};
