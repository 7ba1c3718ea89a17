// What a change of the program state does in the running program besides
// the menus: an auto-save that waits for the next operation is written.

#include "running_session.h"

#include "core/lifecycle/auto_save_copies.h"
#include "frame/menus/command_registry.h"

#include <QFileInfo>

class StateChangeSession : public RunningSession {
protected:
    void TearDown() override
    {
        qunsetenv("SORABERUTA_AUTOSAVE_SECONDS");
        RunningSession::TearDown();
    }

    /// Auto-save every second (the timer's test interval), at the next operation.
    void saveAtNextOperation()
    {
        setUserInt("Environment", "AutoSaveInterval", 1);
        setUserInt("Environment", "AutoSaveExecTiming", 1);
        qputenv("SORABERUTA_AUTOSAVE_SECONDS", "1");
    }

    /// The user's work: one part, not saved yet.
    void changeTheDocument()
    {
        const int part = Qvi_CreateChildParts(0);
        QString name = QStringLiteral("机");
        Qvi_SetPartsName(part, name);
        context->state.g_DocumentModified = 1;
    }

    bool autoSaveDue() const { return context->startEnvironment.g_AutoSaveDue != 0; }
};

TEST_F(StateChangeSession, AChangeFollowedByAStateChangeWritesTheDueAutoSave)
{
    saveAtNextOperation();
    ASSERT_TRUE(start());
    changeTheDocument();

    // The main timer finds the save due and, at timing 1, leaves it for the next operation.
    ASSERT_TRUE(waitFor([this] { return autoSaveDue(); }));
    EXPECT_FALSE(userString("Files", "AutoSaveFile0").has_value());

    window().commands().run(QStringLiteral("EditModeMenu"));

    const std::optional<QString> copy = userString("Files", "AutoSaveFile0");
    ASSERT_TRUE(copy.has_value()) << "the state switch wrote no auto-save";
    EXPECT_TRUE(copy->startsWith(sora::AutoSaveCopies::folder()));
    EXPECT_TRUE(QFileInfo::exists(*copy));
    EXPECT_FALSE(autoSaveDue());
    EXPECT_EQ(context->state.g_DocumentModified, 1) << "an auto-save leaves the document changed";
}

TEST_F(StateChangeSession, AStateChangeWritesNothingBeforeTheSaveIsDue)
{
    saveAtNextOperation();
    setUserInt("Environment", "AutoSaveInterval", 60);
    qunsetenv("SORABERUTA_AUTOSAVE_SECONDS");
    ASSERT_TRUE(start());
    changeTheDocument();
    window().commands().run(QStringLiteral("EditModeMenu"));
    EXPECT_FALSE(userString("Files", "AutoSaveFile0").has_value());
}
