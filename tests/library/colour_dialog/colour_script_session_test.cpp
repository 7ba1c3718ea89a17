// A script read through スクリプトを開く in the assembled main window: its
// colours take the ambient of their own hue. The file dialog is answered as a
// user would, which needs a real display (xvfb-run).

#include "start_fixture.h"

#include "assembled_window.h"

#include "modal_dialog_answer.h"

#include "frame/menus/command_registry.h"
#include "frame/session/main_window.h"

#include "qvi.h"

#include <QFile>
#include <QFileDialog>
#include <QMap>

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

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

TEST_F(ColourScript, AScriptsColoursTakeTheAmbientOfTheirHue)
{
    session->window().commands().run(QStringLiteral("InitMenu"));
    QStringList script{S("qrs 1"), S("colour k0 \"最初\" 0 0 1 ambient 0.9 0.9 0.9"),
                       S("colour k1 \"赤\" 1 0 0 ambient 0.3 0.3 0.3"),
                       S("colour k2 \"黒\" 0 0 0 ambient 0.5 0.5 0.5")};
    // More colours than the old limit of 32 indexes: every one is done.
    for (int i = 0; i < 40; ++i)
        script << S("colour m%1 \"緑%1\" 0 0.5 0 ambient 0.4 0.4 0.4").arg(i);
    const QString path = folder() + S("/colours.qrs");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.join(u'\n').toUtf8());
    file.close();
    const auto runScript = [&] {
        answerNextDialog<QFileDialog>([&](QFileDialog &d) {
            d.selectFile(path);
            QMetaObject::invokeMethod(&d, "accept");
        });
        session->window().commands().run(QStringLiteral("OpenScriptMenu"));
    };
    runScript();

    QMap<QString, qv::ColourRecord> colours;
    QString name;
    for (int c = Qvi_GetTopColorIndex(name); c != -1; c = Qvi_GetNextColorIndex(name)) {
        qv::ColourRecord record;
        QString n;
        Qvi_GetColor(c, record, n);
        colours[n] = record;
    }
    ASSERT_TRUE(colours.contains(S("緑39")));
    EXPECT_FLOAT_EQ(colours[S("最初")].ambient.r, 0.9f) << "the first colour keeps its ambient";
    EXPECT_FLOAT_EQ(colours[S("赤")].ambient.r, 0.3f);
    EXPECT_FLOAT_EQ(colours[S("赤")].ambient.g, 0.0f);
    EXPECT_FLOAT_EQ(colours[S("黒")].ambient.r, 0.0f);
    for (const QString &green : {S("緑0"), S("緑39")}) {
        EXPECT_FLOAT_EQ(colours[green].ambient.r, 0.0f) << green.toStdString();
        EXPECT_FLOAT_EQ(colours[green].ambient.g, 0.4f) << green.toStdString();
    }

    // An ambient above full strength is held to it by the next script.
    qv::ColourRecord strong;
    strong.colour = {0, 0, 0.5f};
    strong.ambient = {2, 2, 2};
    QString strongName = S("強");
    const int index = Qvi_CreateColor();
    Qvi_SetColor(index, strong, strongName);
    script = QStringList{S("qrs 1")};
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(script.join(u'\n').toUtf8());
    file.close();
    runScript();
    qv::ColourRecord held;
    Qvi_GetColor(index, held, strongName);
    EXPECT_FLOAT_EQ(held.ambient.b, 1.0f);
    EXPECT_FLOAT_EQ(held.ambient.r, 0.0f);
}

} // namespace
