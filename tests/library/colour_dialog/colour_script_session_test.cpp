// A script read through スクリプトを開く in the assembled main window: its
// colours take the ambient of their own hue. The file dialog is answered as a
// user would, which needs a real display (xvfb-run).

#include "start_fixture.h"

#include "assembled_window.h"

#include "modal_dialog_answer.h"

#include "frame/menus/command_registry.h"
#include "frame/session/main_window.h"

#include "qvi.h"
#include "utf8_text.h"

#include <QFile>
#include <QFileDialog>
#include <QMap>

namespace {

class ColourScript : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        session = MakeAssembledWindow(*context, messages);
    }
    void TearDown() override
    {
        session.reset();
        StartTest::TearDown();
    }

    RecordingPresenter messages;
    std::unique_ptr<sora::MainWindowSession> session;
};

TEST_F(ColourScript, TheColoursAScriptMakesTakeTheAmbientOfTheirHue)
{
    session->window().commands().run(QStringLiteral("InitMenu"));
    // A colour that was there before the script keeps its own ambient.
    qv::ColourRecord own;
    own.colour = {0, 0, 1};
    own.ambient = {0.9f, 0.9f, 0.9f};
    QString ownName = S("元から");
    Qvi_SetColor(Qvi_CreateColor(), own, ownName);

    QStringList script{S("qrs 1"), S("colour k1 \"赤\" 1 0 0 ambient 0.3 0.3 0.3"),
                       S("colour k2 \"黒\" 0 0 0 ambient 0.5 0.5 0.5")};
    // More colours than the 32 indexes an older walk stopped at: every one is done.
    for (int i = 0; i < 40; ++i)
        script << S("colour m%1 \"緑%1\" 0 0.5 0 ambient 0.4 0.4 0.4").arg(i);
    const QString path = folder() + S("/colours.qrs");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.join(u'\n').toUtf8());
    file.close();
    answerNextDialog<QFileDialog>([&](QFileDialog &d) {
        d.selectFile(path);
        QMetaObject::invokeMethod(&d, "accept");
    });
    session->window().commands().run(QStringLiteral("OpenScriptMenu"));

    QMap<QString, qv::ColourRecord> colours;
    QString name;
    for (int c = Qvi_GetTopColorIndex(name); c != -1; c = Qvi_GetNextColorIndex(name)) {
        qv::ColourRecord record;
        QString n;
        Qvi_GetColor(c, record, n);
        colours[n] = record;
    }
    ASSERT_TRUE(colours.contains(S("緑39")));
    EXPECT_FLOAT_EQ(colours[S("元から")].ambient.r, 0.9f);
    EXPECT_FLOAT_EQ(colours[S("赤")].ambient.r, 0.3f);
    EXPECT_FLOAT_EQ(colours[S("赤")].ambient.g, 0.0f);
    EXPECT_FLOAT_EQ(colours[S("黒")].ambient.r, 0.0f);
    for (const QString &green : {S("緑0"), S("緑39")}) {
        EXPECT_FLOAT_EQ(colours[green].ambient.r, 0.0f) << green.toStdString();
        EXPECT_FLOAT_EQ(colours[green].ambient.g, 0.4f) << green.toStdString();
    }
    EXPECT_EQ(context->state.g_DocumentModified, 1);
}

} // namespace
