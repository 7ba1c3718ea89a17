// The high-quality image in the running program: 高画質イメージ作成 from the
// Tool menu over a scene with a part, the size dialog's proposal from the
// perspective pane, and a stand-in renderer that writes down the size it
// was asked for and keeps the snapshot it was given.

#include "running_session.h"

#include "modal_dialog_answer.h"
#include "output/stand_in_renderer.h"

#include "engine/io/raytrace_snapshot.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/high_quality_session.h"
#include "frame/session/navigation_session.h"
#include "output/hq_output_form.h"
#include "palette/navigation_steps.h"
#include "panes/pane_surface.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class HighQualitySession : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        ASSERT_TRUE(start());
        ASSERT_TRUE(waitFor([this] { return window().drawAreaPicture(3)->width() > 100; }));
        ASSERT_TRUE(bin.isValid());
        const QString renderer = bin.filePath(QStringLiteral("qvrender"));
        ASSERT_TRUE(standin::writeRenderer(renderer));
        session->highQuality().command().setRendererPath(renderer);
    }

    QStringList rendererArguments() const { return standin::rendererArguments(bin.filePath(QStringLiteral("qvrender"))); }

    QTemporaryDir bin;
};

TEST_F(HighQualitySession, TheToolMenuRendersTheChosenSizeFromASnapshotOfThePane)
{
    cubePart();
    session->drawingArea().requests().RefreshProgramState();
    sora::Command *command = window().commands().find(QStringLiteral("RaytraceFileMenu"));
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->action()->isEnabled());
    EXPECT_EQ(command->action()->text(), QStringLiteral("高画質イメージ作成(&R)..."));

    const QSize pane = window().drawAreaPicture(3)->size();
    const QSize proposal = sora::HQOutputForm::ClampedProposal(pane.width(), pane.height());
    QString shownWidth;
    answerNextDialog<sora::HQOutputForm>([&](sora::HQOutputForm &f) {
        shownWidth = f.WidthText()->text();
        f.FixRatioCheck()->setChecked(false);
        f.WidthText()->setText(QStringLiteral("320"));
        f.HeightText()->setText(QStringLiteral("200"));
        f.OKButton()->click();
    });
    command->action()->trigger();

    EXPECT_EQ(shownWidth, QString::number(proposal.width()));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    const QStringList arguments = rendererArguments();
    ASSERT_EQ(arguments.size(), 5);
    EXPECT_EQ(arguments.mid(1), (QStringList{QStringLiteral("-w"), QStringLiteral("320"), QStringLiteral("-h"),
                                             QStringLiteral("200")}));
    const std::optional<qv::RaytraceSnapshot> snapshot =
        qv::readRaytraceSnapshot(bin.filePath(QStringLiteral("snapshot.qrb")));
    ASSERT_TRUE(snapshot.has_value());
    // The pane as the command found it (the status line may take a pixel
    // from it), not the 320 x 200 of the dialog.
    const QSize now = window().drawAreaPicture(3)->size();
    EXPECT_NEAR(snapshot->camera.aspect, float(now.width()) / float(now.height()), 1e-3f)
        << "the snapshot is written for the pane";
    EXPECT_FALSE(snapshot->meshes.empty());
    EXPECT_EQ(context->g_ProgramState, 0);
    EXPECT_FALSE(window().isMinimized());
    EXPECT_EQ(context->startEnvironment.g_ExternalBusy, 0);
}

TEST_F(HighQualitySession, TheNavigationStepStartsTheSameCommand)
{
    bool shown = false;
    answerNextDialog<sora::HQOutputForm>([&](sora::HQOutputForm &f) {
        shown = true;
        f.CancelButton()->click();
    });
    session->drawingArea().navigation().steps().hooks().RaytraceFileMenu_Click();
    EXPECT_TRUE(shown);
}

} // namespace
