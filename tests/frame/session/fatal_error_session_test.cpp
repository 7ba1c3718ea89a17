// A fault in a handler of the running program: the error box, an emergency
// copy of the document in the recovery folder, the quit sequence, the end.

#include "start_fixture.h"

#include "core/basics/fatal_error.h"
#include "core/basics/fatal_error_presenter.h"
#include "core/basics/program_error.h"
#include "core/lifecycle/auto_save_copies.h"
#include "frame/session/main_window_session.h"

namespace {

class CapturingPresenter : public sora::FatalErrorPresenter {
public:
    void showError(const QString &t, const QString &x) override
    {
        title = t;
        text = x;
    }
    QString title, text;
};

} // namespace

class FatalErrorSession : public StartTest {};

TEST_F(FatalErrorSession, FaultInAHandlerSavesAnEmergencyCopyRunsTheQuitAndEnds)
{
    ASSERT_EQ(Qvi_CreateSynchroObject(), 0);
    context->log.start();
    ASSERT_TRUE(context->tempFolder.create());
    const QString temp = context->tempFolder.path();
    setUserInt("Environment", "SystemAbend", 1);

    sora::MainWindowSession session(*context, messages);
    session.installFatalErrorSteps();
    sora::FatalErrorHandler &handler = sora::FatalErrorHandler::instance();
    auto presenter = std::make_unique<CapturingPresenter>();
    CapturingPresenter *seen = presenter.get();
    handler.setPresenter(std::move(presenter));
    // The end of the program must not return: it leaves through an exception here.
    struct ProgramEnded {};
    int endedWith = -1;
    handler.setEndProgram([&](int code) {
        endedWith = code;
        throw ProgramEnded{};
    });

    // The user's work: one part.
    const int part = Qvi_CreateChildParts(0);
    QString name = QStringLiteral("机");
    Qvi_SetPartsName(part, name);

    EXPECT_THROW(sora::RunTrapped(QStringLiteral("MainWindow.SaveMenu_Click"),
                                  [] { throw sora::ProgramError(11, QStringLiteral("0 で除算しました。")); }),
                 ProgramEnded);

    EXPECT_EQ(seen->title, QStringLiteral("エラー"));
    EXPECT_TRUE(seen->text.startsWith(QStringLiteral("エラー番号  11 でエラーが発生しました。 ")));
    EXPECT_TRUE(seen->text.contains(QStringLiteral("MainWindow.SaveMenu_Click")));
    EXPECT_TRUE(seen->text.contains(QStringLiteral("現在作業中のファイルを保存後、強制終了します。")));
    EXPECT_NE(endedWith, -1) << "the program ends";

    // The copy is registered as the newest auto-saved one and holds the work.
    const std::optional<QString> copy = userString("Files", "AutoSaveFile0");
    ASSERT_TRUE(copy.has_value());
    EXPECT_TRUE(copy->startsWith(sora::AutoSaveCopies::folder()));
    qv::engine().reset();
    QString comment;
    int flags = 0;
    ASSERT_EQ(Qvi_LoadFile(-1, *copy, comment, 0, flags), 0);
    ASSERT_EQ(Qvi_GetChildPartsNum(0), 1);
    QString loaded;
    Qvi_GetPartsName(Qvi_GetChildPartsIndex(0, 0), loaded);
    EXPECT_EQ(loaded, QStringLiteral("机"));

    // The quit sequence ran, and the next start still counts this end as abnormal.
    EXPECT_TRUE(session.shutDown().done());
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_EQ(userInt("Environment", "SystemAbend"), 1);
    QLockFile next(lockPath());
    EXPECT_TRUE(next.tryLock(0)) << "the lock was given back";
    sora::FatalErrorHandler::instance().setPresenter(std::make_unique<sora::MessageBoxFatalErrorPresenter>());
}

TEST_F(FatalErrorSession, OrderlyQuitWritesTheNormalEndLast)
{
    ASSERT_EQ(Qvi_CreateSynchroObject(), 0);
    setUserInt("Environment", "SystemAbend", 1);
    sora::MainWindowSession session(*context, messages);
    session.quit();
    EXPECT_EQ(userInt("Environment", "SystemAbend"), 0);
    QLockFile next(lockPath());
    EXPECT_TRUE(next.tryLock(0));
}
