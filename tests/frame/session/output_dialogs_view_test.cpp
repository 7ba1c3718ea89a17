// The perspective pane keeps its view while an output dialog is open: on the
// walk sample, after a view change, in the four-pane and the one-pane
// layouts, each of イメージ保存, 印刷, 高画質イメージ作成, AVIファイル出力
// and パーツリスト出力 is opened, its size fields and options are changed, the
// pane is painted as the window system asks when a dialog moves over it, and
// the dialog is then used or closed. The pane's camera, size and picture are
// the same while the dialog is open and after it has closed as before.

#include "running_session.h"
#include "view_pose.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "output/atr_total.h"
#include "output/hq_output_form.h"
#include "panes/pane_surface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <ostream>

namespace {

/// What the perspective pane shows: its camera, its size and the middle of
/// its picture (the caption and the axis mark lie outside the middle, and
/// printing takes them away for its length).
struct PaneLook {
    Pose pose;
    QSize size;
    QImage middle;
};

/// A pane layout of the 表示 menu.
struct Layout {
    const char *command;
    int index;
    const char *name;
};

void PrintTo(const Layout &layout, std::ostream *os) { *os << layout.name; }

class OutputDialogsKeepTheView : public RunningSession, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        ASSERT_TRUE(startShippedSample("sample/walk_house.qrm"));
        ASSERT_TRUE(out.isValid());
        ASSERT_TRUE(run(GetParam().command, GetParam().index));
        // A view of the user's own: nearer, narrower and turned, unlike any
        // the program would make by itself.
        Pose p = currentView();
        p.eye = {p.eye.x * 0.6f, p.eye.y * 0.6f, p.eye.z * 0.8f};
        p.angle = 32;
        QString name = QStringLiteral("現在の視点");
        ASSERT_EQ(Qvi_SetView(0, 0, p.eye, p.direction, p.angle, p.tilt, p.distance, name), 0);
        // Once the window system has shown the window: until then a repaint
        // paints nothing.
        QSignalSpy frames(window().drawAreaPicture(3), &sora::PaneSurface::painted);
        session->services().RefreshPanes();
        ASSERT_TRUE(waitFor([&] { return !frames.isEmpty(); }, 10000)) << "the perspective pane paints";
        before = look();
        ASSERT_FALSE(before.middle.isNull()) << "the perspective pane draws";
    }

    void TearDown() override
    {
        RunningSession::TearDown();
        qunsetenv("SORABERUTA_SHARE_DIR");
    }

    bool run(const char *name, int index = -1)
    {
        return window().commands().run(sora::commandId(QString::fromLatin1(name), index));
    }

    /// The pane painted as the window system asks when it is uncovered, and
    /// what it then shows.
    PaneLook look()
    {
        sora::PaneSurface *pane = window().drawAreaPicture(3);
        pane->repaint();
        const QImage shown = pane->shownPicture();
        const QRect middle(shown.width() / 4, shown.height() / 4, shown.width() / 2, shown.height() / 2);
        return {currentView(), pane->size(), shown.isNull() ? QImage() : shown.copy(middle)};
    }

    /// The pane as it was before, `when` naming the moment.
    void expectAsBefore(const char *when)
    {
        SCOPED_TRACE(std::string(GetParam().name) + ", " + when);
        const PaneLook now = look();
        EXPECT_NEAR(now.pose.eye.x, before.pose.eye.x, 1e-3);
        EXPECT_NEAR(now.pose.eye.y, before.pose.eye.y, 1e-3);
        EXPECT_NEAR(now.pose.eye.z, before.pose.eye.z, 1e-3);
        EXPECT_NEAR(now.pose.direction.x, before.pose.direction.x, 1e-5);
        EXPECT_NEAR(now.pose.direction.y, before.pose.direction.y, 1e-5);
        EXPECT_NEAR(now.pose.direction.z, before.pose.direction.z, 1e-5);
        EXPECT_NEAR(now.pose.angle, before.pose.angle, 1e-4);
        EXPECT_NEAR(now.pose.tilt, before.pose.tilt, 1e-4);
        EXPECT_EQ(now.size, before.size);
        ASSERT_EQ(now.middle.size(), before.middle.size());
        // The same scene through the same camera: at most a stray pixel may differ.
        int differing = 0;
        for (int y = 0; y < now.middle.height(); ++y)
            for (int x = 0; x < now.middle.width(); ++x)
                if (std::abs(qGray(now.middle.pixel(x, y)) - qGray(before.middle.pixel(x, y))) > 8)
                    ++differing;
        EXPECT_LE(differing, now.middle.width() * now.middle.height() / 500) << "the pane shows another picture";
    }

    QTemporaryDir out;
    PaneLook before;
};

TEST_P(OutputDialogsKeepTheView, ImageSaveAtAnotherSize)
{
    const QString path = out.filePath(QStringLiteral("パース図.png"));
    bool shown = false;
    answerWhenShown<QFileDialog>([&](QFileDialog &dialog) {
        shown = true;
        auto *w = dialog.findChild<QLineEdit *>(QStringLiteral("ImageWidth"));
        auto *h = dialog.findChild<QLineEdit *>(QStringLiteral("ImageHeight"));
        EXPECT_TRUE(w && h);
        if (w && h) {
            w->setText(QStringLiteral("400"));
            h->setText(QStringLiteral("300"));
        }
        expectAsBefore("while イメージ保存 is open");
        dialog.selectFile(path);
        static_cast<QDialog &>(dialog).accept();
    });
    ASSERT_TRUE(run("ImageWriteMenu", 0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(QImageReader(path).size(), QSize(400, 300));
    expectAsBefore("after イメージ保存");
}

TEST_P(OutputDialogsKeepTheView, PrintWithAnotherSizeAndResolution)
{
    bool shown = false;
    answerWhenShown<QPrintDialog>([&](QPrintDialog &dialog) {
        shown = true;
        auto *w = dialog.findChild<QLineEdit *>(QStringLiteral("PrintWidth"));
        auto *h = dialog.findChild<QLineEdit *>(QStringLiteral("PrintHeight"));
        auto *dpi = dialog.findChild<QComboBox *>(QStringLiteral("PrintResolution"));
        EXPECT_TRUE(w && h && dpi);
        if (w && h && dpi) {
            w->setText(QStringLiteral("1200"));
            h->setText(QStringLiteral("900"));
            dpi->setCurrentIndex(dpi->count() - 1);
        }
        expectAsBefore("while 印刷 is open");
        dialog.reject();
    });
    ASSERT_TRUE(run("PrintPersMenu"));
    ASSERT_TRUE(shown);
    expectAsBefore("after 印刷");
}

TEST_P(OutputDialogsKeepTheView, HighQualityImageSizes)
{
    bool shown = false;
    answerWhenShown<sora::HQOutputForm>([&](sora::HQOutputForm &form) {
        shown = true;
        form.FixRatioCheck()->setChecked(false);
        form.WidthText()->setText(QStringLiteral("800"));
        form.HeightText()->setText(QStringLiteral("200"));
        form.FixRatioCheck()->setChecked(true);
        expectAsBefore("while 高画質イメージ作成 is open");
        form.CancelButton()->click();
    });
    ASSERT_TRUE(run("RaytraceFileMenu"));
    ASSERT_TRUE(shown);
    expectAsBefore("after 高画質イメージ作成");
}

TEST_P(OutputDialogsKeepTheView, MovieOfAPieceOfThePath)
{
    const QString path = out.filePath(QStringLiteral("玄関から庭へ.avi"));
    bool shown = false;
    answerWhenShown<QFileDialog>([&](QFileDialog &dialog) {
        shown = true;
        auto *start = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("MovieStart"));
        auto *end = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("MovieEnd"));
        auto *w = dialog.findChild<QLineEdit *>(QStringLiteral("MovieWidth"));
        auto *h = dialog.findChild<QLineEdit *>(QStringLiteral("MovieHeight"));
        EXPECT_TRUE(start && end && w && h);
        if (start && end && w && h) {
            start->setValue(10.0);
            end->setValue(10.2);
            w->setText(QStringLiteral("320"));
            h->setText(QStringLiteral("240"));
        }
        expectAsBefore("while AVIファイル出力 is open");
        dialog.selectFile(path);
        static_cast<QDialog &>(dialog).accept();
    });
    ASSERT_TRUE(run("AVIOutputMenu"));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(QFileInfo(path).size() > 0) << "the movie is written";
    expectAsBefore("after AVIファイル出力");
}

TEST_P(OutputDialogsKeepTheView, PartsListOptions)
{
    bool shown = false;
    answerWhenShown<sora::ATR_TOTAL>([&](sora::ATR_TOTAL &dialog) {
        shown = true;
        dialog.OutOption(2)->click();
        dialog.PathText()->setText(out.filePath(QStringLiteral("パーツリスト.txt")));
        expectAsBefore("while パーツリスト出力 is open");
        dialog.CancelCmd()->click();
    });
    ASSERT_TRUE(run("AttrSumMenu"));
    ASSERT_TRUE(shown);
    expectAsBefore("after パーツリスト出力");
}

INSTANTIATE_TEST_SUITE_P(Layouts, OutputDialogsKeepTheView,
                         ::testing::Values(Layout{"SplitAMenu", 1, "four panes"},
                                           Layout{"SplitBMenu", 0, "perspective only"}),
                         [](const ::testing::TestParamInfo<Layout> &info) {
                             return std::string(info.param.index == 1 ? "FourPanes" : "PerspectiveOnly");
                         });

} // namespace
