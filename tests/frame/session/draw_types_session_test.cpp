// The draw-type dialog of the selected part: OK marks the document changed
// and draws the panes anew, Cancel leaves both alone, and without a selected
// part nothing opens. (The keys that open it are the main window's.)

#include "core/basics/message_presenter.h"
#include "core/start/main_window_hooks.h"
#include "core/start/program_context.h"
#include "frame/session/draw_types_session.h"
#include "parts/parts_draw_type_dialog.h"
#include "engine.h"
#include "qvi.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace sora;

// Drives DrawTypesSession against the engine without a main window, counting pane redraws and
// answering message boxes without showing them. A test queues its answer with whenShown, then
// calls openForSelectedPart, whose modal loop runs that answer. The outcome is read from the
// engine, the refresh count and g_DocumentModified.
class CountingRefresh : public MainWindowHooks {
public:
    void RefreshPanes() override { ++refreshes; }
    int refreshes = 0;
};

class SilentMessages : public MessagePresenter {
public:
    Answer show(const QString &, const QString &, Icon, Buttons) override { return Answer::Ok; }
};

/// Runs `answer` on the draw-type dialog once its modal loop shows it; `shown` tells whether it did.
void whenShown(bool &shown, std::function<void(PartsDrawTypeDialog &)> answer)
{
    // The zero timer fires in the next event loop to run, normally the dialog's own. The answer is
    // copied because whenShown has returned by then; `shown` is a reference and must outlive the
    // timer.
    QTimer::singleShot(0, [&shown, answer] {
        auto *dialog = qobject_cast<PartsDrawTypeDialog *>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog)
            answer(*dialog);
    });
}

class DrawTypesSessionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The engine is shared by the whole process, so parts from an earlier test would otherwise
        // remain.
        qv::engine().reset();
        part = Qvi_CreateChildParts(0);
        context.state.g_SelectedParts = part;
        context.state.g_DocumentModified = 0;
    }

    int part = -1;
    ProgramContext context;
    CountingRefresh services;
    SilentMessages messages;
    // Declared last because it is built from the three members above; it is also destroyed before
    // them.
    std::unique_ptr<DrawTypesSession> session = std::make_unique<DrawTypesSession>(context, services, messages);
};

TEST_F(DrawTypesSessionTest, OkSetsTheSelectedPartsDrawTypeAndRedraws)
{
    bool shown = false;
    whenShown(shown, [](PartsDrawTypeDialog &d) {
        // The list index is not the engine's code: entry 4 is stored as -3.
        d.DrawTypeCombo().setCurrentIndex(4); // グレー
        d.OKButton().click();
    });
    session->openForSelectedPart();
    ASSERT_TRUE(shown);
    int code = 0;
    Qvi_GetPartsDrawType(part, code);
    EXPECT_EQ(code, -3);
    EXPECT_EQ(services.refreshes, 1);
    EXPECT_EQ(context.state.g_DocumentModified, 1);
}

TEST_F(DrawTypesSessionTest, CancelNeitherRedrawsNorChangesTheDocument)
{
    bool shown = false;
    whenShown(shown, [](PartsDrawTypeDialog &d) {
        d.DrawTypeCombo().setCurrentIndex(8);
        d.CancelButton().click();
    });
    session->openForSelectedPart();
    ASSERT_TRUE(shown);
    // Starts at a value other than the expected 0, so a call that wrote nothing would fail the
    // test.
    int code = 1;
    Qvi_GetPartsDrawType(part, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(services.refreshes, 0);
    EXPECT_EQ(context.state.g_DocumentModified, 0);
}

TEST_F(DrawTypesSessionTest, WithoutASelectedPartNothingOpens)
{
    for (int selected : {-1, 0}) {
        SCOPED_TRACE(selected);
        context.state.g_SelectedParts = selected;
        bool shown = false;
        whenShown(shown, [](PartsDrawTypeDialog &d) { d.CancelButton().click(); });
        session->openForSelectedPart();
        // With no dialog there is no modal loop, so the timer must be run here, before `shown`
        // goes out of scope.
        QApplication::processEvents();
        EXPECT_FALSE(shown);
        EXPECT_EQ(session->dialog(), nullptr);
    }
}

} // namespace
