// The command-line options of the running program's load that reach past the
// load itself: the return from the floor-plan program (/M) and the wizard
// start (/U).

#include "running_session.h"

#include "io/scene_file.h"
#include "scene/scene.h"

#include <QImage>

class LoadOptionsSession : public RunningSession {
protected:
    /// A document saved as the program saves it; `floorPlan`: its part was
    /// made by the floor-plan wizard.
    QString writeDocument(const char *name, bool floorPlan)
    {
        qv::Scene scene;
        const int part = scene.createPart(0, QStringLiteral("1階"));
        if (floorPlan)
            scene.editPart(part)->wizardId = 2;
        const QString path = folder() + u'/' + QString::fromUtf8(name);
        QString error;
        EXPECT_TRUE(qv::saveSceneFile(path, QImage(8, 8, QImage::Format_RGB32), scene, 0, QString(), 0, &error))
            << error.toStdString();
        return path;
    }
    bool wizardScriptStepRan() { return logLines().contains(QStringLiteral("ウィザードスクリプト読み込み開始")); }
};

TEST_F(LoadOptionsSession, TheReturnFromTheFloorPlanProgramPressesTheRotateTool)
{
    // The perspective bar's rotate tool pressed in view mode while it is the
    // active tool (as after every start) goes back to edit mode.
    ASSERT_TRUE(start({QStringLiteral("/M"), writeDocument("plan.v3i", true)}));
    EXPECT_EQ(context->state.g_PerspectiveViewMode, 8);
    EXPECT_EQ(context->g_ProgramState, 1);
}

/// A start that is no return from the floor-plan program: without
/// floor-plan parts, or without /M.
struct NotFromFloorPlan {
    const char *what;
    bool floorPlan;
    bool option;
};

class NotFromFloorPlanSession : public LoadOptionsSession, public testing::WithParamInterface<NotFromFloorPlan> {};

TEST_P(NotFromFloorPlanSession, TheLoadEndsInViewMode)
{
    QStringList arguments;
    if (GetParam().option)
        arguments << QStringLiteral("/M");
    arguments << writeDocument("plan.v3i", GetParam().floorPlan);
    ASSERT_TRUE(start(arguments));
    EXPECT_EQ(context->g_ProgramState, 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, NotFromFloorPlanSession,
                         testing::Values(NotFromFloorPlan{"NoFloorPlanParts", false, true},
                                         NotFromFloorPlan{"NoOption", true, false}),
                         [](const testing::TestParamInfo<NotFromFloorPlan> &info) { return info.param.what; });

TEST_F(LoadOptionsSession, AWizardStartAdoptsNoWizardScript)
{
    ASSERT_TRUE(start({QStringLiteral("/U"), QStringLiteral("12")}));
    EXPECT_TRUE(logLines().contains(QStringLiteral("コマンドラインオプションチェック-ウィザードを起動する")));
    EXPECT_FALSE(wizardScriptStepRan());
}

TEST_F(LoadOptionsSession, AnOrdinaryStartAdoptsTheWizardScript)
{
    ASSERT_TRUE(start());
    EXPECT_TRUE(wizardScriptStepRan());
}
