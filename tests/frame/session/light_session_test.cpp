// The light dialog in the running program: a new document's two lights,
// the menu command "光源設定(&L)..." opening 光源設定 in program state 6, a
// drag in a pane moving the dialog's current light through the panes' own
// mouse dispatch, and light-setting files chosen in the program's file
// dialog with Cancel going back past two loads.

#include "running_session.h"

#include "modal_dialog_answer.h"

#include "core/basics/number_format.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/light_session.h"
#include "materials/light_dialog.h"
#include "panes/pane_surface.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace {

// Compares the lights in the places that show them: the engine, read with lightRecord and
// lightNames, the session's rows and the dialog's fields. The fixture starts the program and waits
// for a laid-out pane; beforeStart lets a derived fixture prepare files and environment ahead of
// that. Drags and loaded files reach the engine while the dialog is still open, so Cancel has to
// restore what was there when it opened. Dialogs raised by a button are answered by a callback
// registered before the click.
qv::LightRecord lightRecord(int light, QString *name = nullptr)
{
    qv::LightRecord r;
    QString n;
    Qvi_GetLight(light, r, n);
    if (name)
        *name = n;
    return r;
}

QStringList lightNames()
{
    QStringList names;
    QString name;
    // The first call starts the walk and the next ones continue it until a negative index. The
    // continuing call is given no index, so the calls have to follow one another directly.
    for (int l = Qvi_GetTopLightIndex(name); l >= 0; l = Qvi_GetNextLightIndex(name))
        names << name;
    return names;
}

class LightSession : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        beforeStart();
        ASSERT_TRUE(start());
        // A started program need not have its panes laid out yet, and the drag test works with
        // pixel positions.
        ASSERT_TRUE(waitFor([this] { return window().drawAreaPicture(0)->width() > 100; }));
    }

    // Runs after the base SetUp and before start(), so whatever an override prepares is in place
    // when the program comes up.
    virtual void beforeStart() {}

    sora::LightSession &lights() { return session->drawingArea().lights(); }
    sora::PaneSurface &pane(int index) { return *window().drawAreaPicture(index); }

    // The reference is good only while the dialog is open: after Cancel or the close box, dialog()
    // returns null.
    sora::Lit_MainForm &openFromMenu()
    {
        window().commands().run(QStringLiteral("LightMenu"));
        sora::Lit_MainForm *d = lights().dialog();
        EXPECT_NE(d, nullptr);
        return *d;
    }

    /// A left-button drag through the pane's own events.
    void drag(int p, QPointF from, QPointF to)
    {
        // The signals are emitted directly, so no real pointer is needed. The move is split in
        // two, for example 100 to 130 to 160, so the light has to add up its steps correctly to
        // end in the right place.
        emit pane(p).mousePressed(p, sora::PaneInput::LeftButton, 0, float(from.x()), float(from.y()));
        emit pane(p).mouseMoved(p, sora::PaneInput::LeftButton, 0, float((from.x() + to.x()) / 2),
                                float((from.y() + to.y()) / 2));
        emit pane(p).mouseMoved(p, sora::PaneInput::LeftButton, 0, float(to.x()), float(to.y()));
        emit pane(p).mouseReleased(p, sora::PaneInput::LeftButton, 0, float(to.x()), float(to.y()));
    }
};

TEST_F(LightSession, ANewDocumentHasItsTwoLightsSwitchedOn)
{
    EXPECT_EQ(lightNames(), (QStringList{QStringLiteral("デフォルト光源"), QStringLiteral("補助光源")}));
    const qv::LightRecord d = lightRecord(0);
    EXPECT_FLOAT_EQ(d.ambient, 0.9f);
    EXPECT_FLOAT_EQ(d.direction, 26);
    const qv::LightRecord a = lightRecord(1);
    EXPECT_FLOAT_EQ(a.ambient, 0.1f);
    EXPECT_FLOAT_EQ(a.direction, -125);
    EXPECT_EQ(Qvi_GetLightSwitch(0), 1);
    EXPECT_EQ(Qvi_GetLightSwitch(1), 1);
}

TEST_F(LightSession, TheMenuCommandOpensTheDialogInStateSixAndCancelEndsIt)
{
    sora::Lit_MainForm &d = openFromMenu();
    EXPECT_EQ(context->g_ProgramState, 6);
    // The flag is -1 while the dialog is open and 0 when it is closed, so compare it with 0 and
    // not with 1.
    EXPECT_EQ(lights().g_LightDialogOpen(), -1);
    EXPECT_TRUE(d.isVisible());
    // It must not be modal, or the panes could take no drags while it is open.
    EXPECT_FALSE(d.isModal());
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(d.LightName()->count(), 2);
    EXPECT_FALSE(d.RestoreCmd()->isEnabled());
    EXPECT_EQ(Qvi_GetCurrentLight(), 0);

    d.CancelCmd()->click();
    EXPECT_EQ(context->g_ProgramState, 0);
    EXPECT_EQ(lights().g_LightDialogOpen(), 0);
    EXPECT_EQ(lights().dialog(), nullptr);
    // No current light is -1, because 0 is a real light: the one selected on opening.
    EXPECT_EQ(Qvi_GetCurrentLight(), -1);
}

TEST_F(LightSession, OpensOnAGivenLightHidesWithTheMinimisedWindowAndItsCloseBoxCancels)
{
    lights().Lit_OpenLightDialogAt(0, 1);
    sora::Lit_MainForm *d = lights().dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->LightName()->currentText(), QStringLiteral("補助光源"));
    EXPECT_EQ(Qvi_GetCurrentLight(), 1);
    // The dialog is already open here, and d is used again below, so this call has to change the
    // row and keep the same dialog.
    lights().Lit_OpenLightDialogAt(0, 99);
    EXPECT_EQ(lights().rows().currentRow(), 0) << "a light no row holds shows row 0";

    // Minimising only hides the dialog; it has to come back with the window, unlike after the
    // close further down.
    window().setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(d->isVisible());
    window().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(d->isVisible());

    // From here on d is not to be used. close() has to end the program state just as the Cancel
    // button does.
    d->close();
    EXPECT_EQ(context->g_ProgramState, 0);
    EXPECT_EQ(lights().g_LightDialogOpen(), 0);
    window().setWindowState(Qt::WindowMinimized);
    window().setWindowState(Qt::WindowNoState);
    EXPECT_EQ(lights().dialog(), nullptr) << "a closed dialog does not come back";
}

TEST_F(LightSession, ADragInTheTopPaneMovesTheNewPointLightAndMouseUpShowsWhereItIs)
{
    sora::Lit_MainForm &d = openFromMenu();
    answerNextDialog<sora::Lit_NewForm>([](sora::Lit_NewForm &form) {
        form.NewLightName()->setText(QStringLiteral("電球"));
        form.OKCmd_Click();
    });
    d.NewCmd()->click();
    ASSERT_EQ(d.LightName()->count(), 3);
    EXPECT_EQ(d.LightName()->currentText(), QStringLiteral("電球"));
    d.LightType()->setCurrentIndex(1);
    d.LightType_Click(1);
    // The engine's index is taken from the row, and not assumed equal to it, and it is kept
    // because the checks go on after the dialog has closed.
    const int light = lights().rows().current().light;
    // Taken after the type change, so it is the position the drag will start from.
    const qv::Vec3 before = lightRecord(light).position;
    const QString shownBefore = d.XYZValue(0)->text();

    Vector3 from{}, to{};
    float x0 = 100, y0 = 100, x1 = 160, y1 = 100;
    // The expected shift comes from the engine's own pixel conversion, so the test holds at
    // whatever scale the pane has. Both points share the pixel row 100, so the drag is purely
    // sideways.
    Qvi_GetVirtualCoordinates(0, x0, y0, from);
    Qvi_GetVirtualCoordinates(0, x1, y1, to);
    drag(0, {x0, y0}, {x1, y1});

    const qv::Vec3 after = lightRecord(light).position;
    // Allows 1 percent of the shift and 0.001 on top: a shift of 3000 may be off by about 30.
    EXPECT_NEAR(after.x - before.x, to.x - from.x, std::abs(to.x - from.x) * 0.01f + 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_EQ(lights().rows().g_LightsApplied, 1);
    EXPECT_NE(d.XYZValue(0)->text(), shownBefore);
    // Formatted with the environment's length format, as the field has to be, so the check does
    // not depend on how many decimals are set.
    EXPECT_EQ(d.XYZValue(0)->text(), sora::FormatNumber(after.x, context->environment.g_LengthFormat));

    // Cancel after the drag puts the light back where it was.
    d.CancelCmd()->click();
    const qv::Vec3 back = lightRecord(light).position;
    EXPECT_FLOAT_EQ(back.x, before.x);
}

TEST_F(LightSession, FilesComeFromTheProgramsFileDialogAndCancelGoesBackPastTwoLoads)
{
    const QString folder = sora::LightSession::userLightFolder();
    sora::Lit_MainForm &d = openFromMenu();
    // Taken before any load: this is the list Cancel has to bring back.
    const QStringList opening = lightNames();

    // 登録 through the file dialog.
    const QString saved = folder + QStringLiteral("/朝.mlt");
    answerNextDialog<QFileDialog>([&](QFileDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("光源設定の登録"));
        EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(folder).absolutePath());
        dialog.selectFile(saved);
        // accept is protected in QFileDialog but public in QDialog, hence the cast; being virtual,
        // it still runs the file dialog's version.
        static_cast<QDialog &>(dialog).accept(); // QFileDialog::accept, as 開く or 保存 does
    });
    d.SaveCmd()->click();
    ASSERT_TRUE(QFile::exists(saved));
    // Loading is possible now that a file exists in the user's folder.
    EXPECT_TRUE(d.LoadCmd()->isEnabled());

    // A second file with the first light renamed.
    QString name;
    // The new name stays in the engine only long enough to be written to the file. It is put back
    // below, so the lights are the opening ones again when the loads begin.
    qv::LightRecord r = lightRecord(0, &name);
    QString renamed = QStringLiteral("夕日");
    Qvi_SetLight(0, r, renamed);
    const QString evening = folder + QStringLiteral("/夕.mlt");
    ASSERT_EQ(Qvi_SaveLightFile(evening, -1, 0), 0);
    Qvi_SetLight(0, r, name);

    // The order matters: the evening file comes first and the saved one last, so after two loads
    // the names equal the opening ones again.
    for (const QString &file : {evening, saved}) {
        answerNextDialog<QFileDialog>([&](QFileDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("光源設定の読込"));
            dialog.selectFile(file);
            static_cast<QDialog &>(dialog).accept(); // QFileDialog::accept, as 開く or 保存 does
        });
        d.LoadCmd()->click();
    }
    EXPECT_EQ(lightNames(), opening);
    // The first load's evening lights are now the engine's before the cancel.
    answerNextDialog<QFileDialog>([&](QFileDialog &dialog) {
        dialog.selectFile(evening);
        static_cast<QDialog &>(dialog).accept(); // QFileDialog::accept, as 開く or 保存 does
    });
    d.LoadCmd()->click();
    EXPECT_EQ(lightNames().value(0), QStringLiteral("夕日"));

    d.CancelCmd()->click();
    EXPECT_EQ(lightNames(), opening);
    EXPECT_EQ(context->g_ProgramState, 0);
}

// ---- the shipped presets

class ShippedLightPresets : public LightSession {
protected:
    void beforeStart() override
    {
        // A share folder of the test's own holding one preset: the default
        // lights renamed "朝日".
        share = folder() + QStringLiteral("/share");
        const QString presets = share + QStringLiteral("/wizard/vuzire/light");
        ASSERT_TRUE(QDir().mkpath(presets));
        Qvi_Initialize();
        for (const char *name : {"朝日", "補助光源"}) {
            const int light = Qvi_CreateLight();
            // Reads back the values the new light was created with, so that only its name is
            // changed.
            qv::LightRecord r = lightRecord(light);
            QString n = QString::fromUtf8(name);
            Qvi_SetLight(light, r, n);
        }
        ASSERT_EQ(Qvi_SaveLightFile(presets + QStringLiteral("/朝.mlt"), -1, 0), 0);
        // Has to be set before start(). The variable belongs to the whole process, so TearDown
        // removes it again for the tests that follow.
        qputenv("SORABERUTA_SHARE_DIR", QFile::encodeName(share));
    }
    void TearDown() override
    {
        LightSession::TearDown();
        qunsetenv("SORABERUTA_SHARE_DIR");
    }
    QString share;
};

TEST_F(ShippedLightPresets, AreOfferedBesideTheUsersFolderAndLoad)
{
    const QString presets = share + QStringLiteral("/wizard/vuzire/light");
    EXPECT_EQ(QDir(lights().shippedLightFolder()).absolutePath(), QDir(presets).absolutePath());
    sora::Lit_MainForm &d = openFromMenu();
    EXPECT_FALSE(QDir(sora::LightSession::userLightFolder()).exists()) << "the user has no file of their own";
    // With no folder of the user's own, only the shipped preset can have enabled the button.
    EXPECT_TRUE(d.LoadCmd()->isEnabled());
    bool offered = false;
    answerNextDialog<QFileDialog>([&](QFileDialog &dialog) {
        // Both sides go through absolutePath, so a different spelling of the same folder still
        // matches; one hit among the places is enough.
        for (const QUrl &place : dialog.sidebarUrls())
            offered = offered || QDir(place.toLocalFile()).absolutePath() == QDir(presets).absolutePath();
        dialog.setDirectory(presets);
        dialog.selectFile(presets + QStringLiteral("/朝.mlt"));
        static_cast<QDialog &>(dialog).accept();
    });
    d.LoadCmd()->click();
    EXPECT_TRUE(offered);
    EXPECT_EQ(lightNames().value(0), QStringLiteral("朝日"));
    EXPECT_EQ(d.LightName()->itemText(0), QStringLiteral("朝日"));
}

} // namespace
