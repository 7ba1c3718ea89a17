// The exports to the sibling programs in the running program, their
// handlers driven directly (their menu entries stay hidden): the hand-over
// to the presentation-board program writes the scene with its five framing
// views as a ray-tracing snapshot that the engine's reader reads back, puts
// the clipping and the views back and opens the program with "/T"; the
// refusals say why. The Pelnor export runs the converter on a copy of the
// document with the window disabled until it ends; the installed products
// come from the machine-wide settings.

#include "running_session.h"

#include "frame/session/sibling_exports_session.h"
#include "io/raytrace_snapshot.h"
#include "output/export_pelnor_info.h"
#include "output/sibling_exports.h"

#include "qvi.h"
#include "utf8_text.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace {

using sora::SiblingExports;

class SiblingExportsSession : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        nrx = folder() + S("/nrx");
        marker = folder() + S("/opened.txt");
        board = folder() + S("/board.sh");
        ASSERT_TRUE(script(board, S("echo \"$@\" > '%1.part'\nmv '%1.part' '%1'\n").arg(marker)));
        install = folder() + S("/install/");
        setUserString("Directories", "InstallDir", install);
    }

    static bool script(const QString &path, const QString &body)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(("#!/bin/sh\n" + body).toUtf8());
        file.close();
        return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    void installBoard()
    {
        writeMachine(QStringLiteral("[Software/Quorvane/NRX]\nExchangeFolder=s:%1\nProgram=s:%2\n")
                         .arg(nrx, board)
                         .toUtf8());
    }
    SiblingExports &exports() { return session->siblingExports().exports(); }
    QString lastMessage() const { return messages.shown.empty() ? QString() : messages.shown.back().text; }
    static QStringList registeredViews()
    {
        QStringList names;
        QString name;
        for (int v = Qvi_GetViewNameTop(1, name); v != -1; v = Qvi_GetViewNameNext(1, name))
            names << name;
        return names;
    }
    /// A part holding one cuboid of `size` at the origin.
    static int boxPart(Vector3 size)
    {
        const int part = Qvi_CreateChildParts(0);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 at{}, rot{};
        Qvi_SetShapeOffset(model, shape, at, rot, size);
        return part;
    }

    QString nrx, marker, board, install;
};

TEST_F(SiblingExportsSession, TheHandOverRefusesAnEmptySceneAndAMissingProgram)
{
    installBoard();
    ASSERT_TRUE(start());
    exports().ExecuteNRXMenu_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("ソラベルタ2004"));
    EXPECT_EQ(messages.shown[0].text, S("連携するデータがありません。"));
    EXPECT_EQ(messages.shown[0].icon, sora::MessagePresenter::Icon::Warning);
    EXPECT_EQ(messages.shown[0].buttons, sora::MessagePresenter::Buttons::Ok);

    cubePart();
    QFile::remove(board);
    exports().ExecuteNRXMenu_Click();
    EXPECT_EQ(lastMessage(), S("ネリクスとの連携に失敗しました。"));
    EXPECT_FALSE(QFile::exists(nrx + S("/~zelv.qrb")));
    EXPECT_TRUE(registeredViews().isEmpty());
}

// A scene longest along Y: the exchange file holds the scene, the clipping
// (automatic before) is automatic again with the fixed distances the
// command set, no reserved view is left, and the program got "/T".
TEST_F(SiblingExportsSession, TheHandOverWritesTheSceneAndPutsTheViewsAndTheClippingBack)
{
    installBoard();
    ASSERT_TRUE(start());
    boxPart({1000, 4000, 2000});
    ASSERT_EQ(Qvi_SetClippingMode(0), 0);
    Qvi_CreateView(1);
    const QStringList viewsBefore = registeredViews();
    // The automatic range in force: the command widens it, never narrows it.
    float nearBefore = 0, farBefore = 0;
    Qvi_GetNearClip(0, nearBefore);
    Qvi_GetFarClip(0, farBefore);

    exports().ExecuteNRXMenu_Click();
    EXPECT_TRUE(messages.shown.empty()) << lastMessage().toStdString();
    QString error;
    const std::optional<qv::RaytraceSnapshot> read = qv::readRaytraceSnapshot(nrx + S("/~zelv.qrb"), &error);
    ASSERT_TRUE(read.has_value()) << error.toStdString();
    EXPECT_FALSE(read->meshes.empty());
    // The user's own view, then the five reserved ones framing the scene
    // from the target at its centre: front and back at D + the half length
    // along Y, the sides at D + the half width along X, the top at D + the
    // half height.
    const float d = float(2000.0 / std::tan(2.5 * 3.14159265358979 / 180.0));
    struct Expected {
        const char *name;
        Vector3 eye;
    };
    // The cuboid stands centred on the origin.
    const Expected expected[] = {{"NRX正面図", {0, -(d + 2000), 0}},
                                 {"NRX背面図", {0, d + 2000, 0}},
                                 {"NRX右側面図", {-(d + 500), 0, 0}},
                                 {"NRX左側面図", {d + 500, 0, 0}},
                                 {"NRX上面図", {0, 0, d + 1000}}};
    ASSERT_EQ(read->views.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) {
        const qv::SnapshotView &view = read->views[i + 1];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(view.name, QString::fromUtf8(expected[i].name));
        EXPECT_NEAR(view.camera.target.x, 0, 1);
        EXPECT_NEAR(view.camera.target.y, 0, 1);
        EXPECT_NEAR(view.camera.target.z, 0, 1);
        EXPECT_NEAR(view.camera.eye.x, expected[i].eye.x, 2);
        EXPECT_NEAR(view.camera.eye.y, expected[i].eye.y, 2);
        EXPECT_NEAR(view.camera.eye.z, expected[i].eye.z, 2);
        EXPECT_NEAR(view.camera.fovY, 5, 0.01);
    }
    EXPECT_EQ(registeredViews(), viewsBefore);
    EXPECT_EQ(Qvi_GetClippingMode(), 0);
    // D = R / tan 2.5 degrees with R the half length along Y (2000 mm).
    float nearAfter = 0, farAfter = 0;
    Qvi_GetNearClip(1, nearAfter);
    Qvi_GetFarClip(1, farAfter);
    EXPECT_NEAR(nearAfter, std::min(d - 2000, nearBefore), 1.0f);
    EXPECT_NEAR(farAfter, std::max(d + 2000, farBefore), 1.0f);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(marker); }));
    QFile opened(marker);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll().trimmed(), QByteArray("/T"));
}

// Fixed clipping before: a nearer near and a farther far distance than the
// command's stay, and both come back exactly; a write that fails says so
// and puts everything back as well.
TEST_F(SiblingExportsSession, AFailedWriteSaysSoAndFixedClippingComesBack)
{
    installBoard();
    ASSERT_TRUE(start());
    boxPart({1000, 1000, 1000});
    float nearDistance = 5, farDistance = 900000;
    ASSERT_EQ(Qvi_SetFixedNearClip(nearDistance), 0);
    ASSERT_EQ(Qvi_SetFixedFarClip(farDistance), 0);
    ASSERT_EQ(Qvi_SetClippingMode(1), 0);
    ASSERT_TRUE(QDir().mkpath(nrx + S("/~zelv.qrb"))); // a folder where the file would go

    exports().ExecuteNRXMenu_Click();
    EXPECT_EQ(lastMessage(), S("ファイルの出力に失敗しました。"));
    EXPECT_TRUE(registeredViews().isEmpty());
    EXPECT_EQ(Qvi_GetClippingMode(), 1);
    float nearAfter = 0, farAfter = 0;
    Qvi_GetNearClip(1, nearAfter);
    Qvi_GetFarClip(1, farAfter);
    EXPECT_FLOAT_EQ(nearAfter, 5);
    EXPECT_FLOAT_EQ(farAfter, 900000);
    EXPECT_FALSE(QFile::exists(marker));
}

// Products named "PelnorPRO" and a number of at least 2 that hold
// "InstallDirectory" count; the converter is found in the install folder.
TEST_F(SiblingExportsSession, InstalledProductsAndTheConverterComeFromTheSettings)
{
    writeMachine("[Software/Quorvane/PelnorPRO1]\nInstallDirectory=s:/a\n"
                 "[Software/Quorvane/PelnorPRO2]\nInstallDirectory=s:/b\n"
                 "[Software/Quorvane/PelnorPROx]\nInstallDirectory=s:/c\n"
                 "[Software/Quorvane/PelnorPRO3]\nOther=s:/d\n"
                 "[Software/Quorvane/PelnorPRO10]\nInstallDirectory=s:/e\n"
                 "[Software/Quorvane/pelnorPRO4]\nInstallDirectory=s:/f\n");
    ASSERT_TRUE(script(install + S("wizard/pelconv/pelconv"), S("exit 0\n")));
    ASSERT_TRUE(start());
    sora::ExportPelnorInfo &info = session->siblingExports().g_PelnorInfo();
    EXPECT_EQ(info.InstalledCount(), 2);
    EXPECT_EQ(info.Versions(0), S("PelnorPRO2"));
    EXPECT_EQ(info.Versions(1), S("PelnorPRO10"));
    EXPECT_EQ(info.Versions(2), QString());
    EXPECT_EQ(info.Versions(-1), QString());
    EXPECT_EQ(info.ConvertModulePath(), install + S("wizard/pelconv/pelconv"));
    EXPECT_TRUE(info.ExportEnabled());
    info.Clear();
    EXPECT_EQ(info.InstalledCount(), 0);
    EXPECT_FALSE(info.ExportEnabled());
    EXPECT_TRUE(info.ConvertModulePath().isEmpty());
}

// An unnamed document goes to the converter as "NewFile.v3i" of the work
// folder; the window is disabled until the converter ends, then the copy
// is deleted. A converter that is not there says so and gives the window back.
TEST_F(SiblingExportsSession, ThePelnorExportRunsTheConverterOnACopyWithTheWindowDisabled)
{
    const QString received = folder() + S("/converted.txt");
    ASSERT_TRUE(script(install + S("wizard/pelconv/pelconv"),
                       S("test -f \"$1\" && echo \"$1\" > '%1'\n").arg(received)));
    ASSERT_TRUE(start());
    cubePart();
    exports().ExportPelnorMenu_Click();
    const QString copy = context->state.g_TempFolder + S("/NewFile.v3i");
    EXPECT_EQ(exports().g_PelnorTempFile, copy);
    EXPECT_FALSE(window().isEnabled());
    ASSERT_TRUE(waitFor([&] { return window().isEnabled(); }, 20000));
    EXPECT_TRUE(exports().g_PelnorTempFile.isEmpty());
    EXPECT_FALSE(QFile::exists(copy));
    QFile got(received);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(got.readAll().trimmed()), copy);
    EXPECT_TRUE(messages.shown.empty());

    QFile::remove(install + S("wizard/pelconv/pelconv"));
    exports().ExportPelnorMenu_Click();
    ASSERT_TRUE(waitFor([&] { return window().isEnabled(); }, 20000));
    EXPECT_TRUE(lastMessage().startsWith(S("ペルノア形式への変換プログラムを起動できませんでした。")));
    EXPECT_FALSE(QFile::exists(copy));
}

// A copy that cannot be saved ends the command without a word of its own:
// the window stays enabled and nothing is pending.
TEST_F(SiblingExportsSession, AFailedCopyEndsThePelnorExport)
{
    ASSERT_TRUE(start());
    cubePart();
    ASSERT_TRUE(QDir().mkpath(context->state.g_TempFolder + S("/NewFile.v3i")));
    exports().ExportPelnorMenu_Click();
    EXPECT_TRUE(window().isEnabled());
    EXPECT_TRUE(exports().g_PelnorTempFile.isEmpty());
    EXPECT_FALSE(exports().converterRunning());
}

} // namespace
