// The wizards in the running program: the hand-over record read at the start
// and cleared by the quit, the work-menu switch it carries, the return-to-
// wizard entry that follows the installed wizards and the handed-over one,
// and the plug-in switch of the creation menu.

#include "running_session.h"

#include "frame/menus/command_registry.h"
#include "frame/session/wizards_session.h"
#include "io/scene_file.h"
#include "scene/scene.h"

#include <QImage>

class WizardsInTheProgram : public RunningSession {
protected:
    /// A document whose room, under its first floor, was made by wizard 3;
    /// saved in a folder whose name holds a blank.
    QString writeDocument()
    {
        qv::Scene scene;
        const int floor = scene.createPart(0, QStringLiteral("1階"));
        const int room = scene.createPart(floor, QStringLiteral("居間"));
        scene.editPart(room)->wizardId = 3;
        QDir().mkpath(folder() + QStringLiteral("/my houses"));
        const QString path = folder() + QStringLiteral("/my houses/house.v3i");
        QString error;
        EXPECT_TRUE(qv::saveSceneFile(path, QImage(8, 8, QImage::Format_RGB32), scene, 0, QString(), 0, &error))
            << error.toStdString();
        return path;
    }

    /// The hand-over a wizard leaves for its return: the document to open
    /// under the name it had, wizard 3, the work-menu switch off.
    void handOver(const QString &document)
    {
        setUserString("ExchangeInfo", "3DFileName", document);
        setUserString("ExchangeInfo", "PreserveFileName", QStringLiteral("/home/me/元の家.v3i"));
        setUserInt("ExchangeInfo", "WizardID", 3);
        setUserInt("ExchangeInfo", "WizardEditMode", 1);
        setUserInt("ExchangeInfo", "HideWorkMenu", 1);
    }

    sora::Command *command(const char *name, int index = -1)
    {
        return index < 0 ? window().commands().find(QString::fromLatin1(name))
                         : window().commands().find(QString::fromLatin1(name), index);
    }

    static int partNamed(const QString &name)
    {
        for (int part = Qvi_GetTopPartsIndex(); part >= 0; part = Qvi_GetNextPartsIndex()) {
            QString found;
            Qvi_GetPartsName(part, found);
            if (found == name)
                return part;
        }
        return -1;
    }
};

TEST_F(WizardsInTheProgram, AHandOverOpensItsDocumentAndTheQuitClearsIt)
{
    handOver(writeDocument());
    ASSERT_TRUE(start());
    EXPECT_GE(partNamed(QStringLiteral("1階")), 0) << "the handed-over document is open";
    EXPECT_EQ(context->state.g_CurrentFilePath, QStringLiteral("/home/me/元の家.v3i"));
    EXPECT_FALSE(command("ShowWorkMenu")->isChecked());
    // The document holds parts of the handed-over wizard, though it is not installed here.
    EXPECT_TRUE(command("VuzireMenu")->isEnabled());
    EXPECT_EQ(command("VuzireMenu")->caption(), QStringLiteral("ウィザードに戻る(&Z)"));

    window().commands().run(QStringLiteral("ShowWorkMenu"));
    context->state.g_DocumentModified = 0;
    messages.answers.push_back(sora::MessagePresenter::Answer::Yes); // "終了します。よろしいですか？"
    ASSERT_TRUE(window().commands().run(QStringLiteral("QuitMenu")));
    ASSERT_TRUE(session->shutDown().done());
    EXPECT_EQ(userInt("ExchangeInfo", "WizardID"), 0);
    EXPECT_EQ(userString("ExchangeInfo", "3DFileName"), QString());
    EXPECT_EQ(userString("ExchangeInfo", "PreserveFileName"), QString());
    EXPECT_EQ(userInt("ExchangeInfo", "HideWorkMenu"), 0) << "the switch was turned on again";
}

TEST_F(WizardsInTheProgram, AStartWithACommandLineLeavesAPendingHandOver)
{
    const QString document = writeDocument();
    handOver(document);
    ASSERT_TRUE(start({document}));
    EXPECT_EQ(context->state.g_CurrentFilePath, document);
    EXPECT_TRUE(command("ShowWorkMenu")->isChecked());
    EXPECT_FALSE(command("VuzireMenu")->isEnabled()) << "wizard 3 is neither handed over nor installed";
    EXPECT_EQ(userInt("ExchangeInfo", "WizardID"), 3);
}

TEST_F(WizardsInTheProgram, AnInstalledWizardsPartUnderAFloorEnablesTheReturnToIt)
{
    writeMachine("[VersionInfo]\nCurrentVersion=s:5.02\n"
                 "[WIZARD]\nWizardNum=i:1\n[WIZARD/Room]\nWizardID=i:3\nWizardName=s:部屋\nExePath=s:/x/room\n");
    ASSERT_TRUE(start({writeDocument()}));
    EXPECT_TRUE(command("VuzireMenu")->isEnabled());
    EXPECT_EQ(command("VuzireMenu")->caption(), QStringLiteral("ウィザードに戻る(&Z)"));
}

TEST_F(WizardsInTheProgram, ThePlugInSwitchFollowsTheInstalledPlugIns)
{
    writeMachine("[VersionInfo]\nCurrentVersion=s:5.02\n[PLUGIN]\nPluginNum=i:1\n"
                 "[PLUGIN/Stair]\nPluginID=i:21\nPluginName=s:階段\nExePath=s:/x/stair\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(userInt("Environment", "PluginMenuShow"), 1);
    EXPECT_EQ(session->wizards().registry().g_PluginMenuShow(), 1);
    EXPECT_TRUE(command("ModelCreate", 11)->isEnabled());
    endSession();
    context = std::make_unique<sora::ProgramContext>();
    sora::setProgram(context.get());

    writeMachine("[VersionInfo]\nCurrentVersion=s:5.02\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(userInt("Environment", "PluginMenuShow"), 0);
}
