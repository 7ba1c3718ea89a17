// The tool bar's view list and the view menu as the engine's view store
// fills them, the saved view kept around a glide, and "その他の視点", whose
// OK marks the list entry of the chosen view by its handle.

#include "views_fixture.h"

#include "core/basics/fovy_caption.h"
#include "views/other_view_dialog.h"
#include "views/view_module.h"
#include "views/viewpoint_menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include <ostream>

using namespace sora;
using namespace sora::test;

namespace {

// The order is fixed: the text at index i belongs to code -(i + 1), so index 2, the view from the
// front, has code -3. The tests below rely on this.
const QStringList kPresetTexts{QStringLiteral("保存時の視点"),   QStringLiteral("真上から"),
                               QStringLiteral("正面から20°"),    QStringLiteral("左側から20°"),
                               QStringLiteral("右側から20°"),    QStringLiteral("斜め 左から 45°"),
                               QStringLiteral("斜め 右から 45°")};

class ViewList : public ViewsFixture {
protected:
    // Stands in for the receiver of the module's requests and keeps them as text in calls, which
    // the caption test reads.
    RecordingViewRequests views;
};

TEST_F(ViewList, WithoutViewsHoldsTheCurrentViewAndTheSevenPresets)
{
    ViewListEntries shown;
    ViewModule module{views};
    // The hook keeps a copy of what the module would show, so the list can be checked without a
    // tool bar.
    module.hooks().showViewList = [&shown](const ViewListEntries &list) { shown = list; };
    module.Viw_FillViewList();
    EXPECT_EQ(shown.texts, QStringList{QStringLiteral("現在の視点")} + kPresetTexts);
    // The codes tell the kinds of entry apart: 0 is the current view, negative numbers are the
    // presets, and registered views carry their handles.
    EXPECT_EQ(shown.codes, (std::vector<int>{0, -1, -2, -3, -4, -5, -6, -7}));
    EXPECT_EQ(module.viewListData(), shown.codes);
}

TEST_F(ViewList, RegisteredViewsFollowThePresetsWithTheirHandles)
{
    const int a = registerView(QStringLiteral("玄関"), {0, 0, 0});
    const int b = registerView(QStringLiteral("居間"), {1, 0, 0});
    const int c = registerView(QStringLiteral("台所"), {2, 0, 0});
    // Deleting a view before adding another lets the store reuse a handle, so position and handle
    // need not rise together.
    Qvi_DeleteView(1, a);
    const int d = registerView(QStringLiteral("寝室"), {3, 0, 0});
    const ViewListEntries list = ReadViewList();
    // One current view, seven presets and the three views left after the deletion make 11.
    ASSERT_EQ(list.texts.size(), 11);
    EXPECT_EQ(list.texts.mid(1, 7), kPresetTexts);
    // Store order with the handles as data, whatever handle the new view got.
    QStringList names = list.texts.mid(8);
    // The first eight entries are the current view and the presets, so the handles begin at index
    // 8.
    std::vector<int> handles(list.codes.begin() + 8, list.codes.end());
    for (std::size_t i = 0; i < handles.size(); ++i) {
        QString name;
        ViewPose pose;
        pose.readFromEngine(1, handles[i]);
        EXPECT_EQ(pose.name, names[int(i)]);
    }
    EXPECT_TRUE(names.contains(QStringLiteral("寝室")));
    // The deleted view is looked for by name, not by handle, because the new view may have
    // received the same handle.
    EXPECT_FALSE(names.contains(QStringLiteral("玄関")));
    EXPECT_NE(std::find(handles.begin(), handles.end(), d), handles.end());
    EXPECT_NE(std::find(handles.begin(), handles.end(), b), handles.end());
    EXPECT_NE(std::find(handles.begin(), handles.end(), c), handles.end());
}

TEST_F(ViewList, SelectingByCodeFindsTheEntryWhateverHandleAViewGot)
{
    const int a = registerView(QStringLiteral("玄関"), {0, 0, 0});
    const int b = registerView(QStringLiteral("居間"), {1, 0, 0});
    Qvi_DeleteView(1, a);
    const int c = registerView(QStringLiteral("寝室"), {2, 0, 0}); // takes the freed handle
    ViewModule module{views};
    int selected = -1;
    module.hooks().selectViewListEntry = [&selected](int index) { selected = index; };
    module.Viw_FillViewList();
    const std::vector<int> &codes = module.viewListData();
    for (int code : {b, c, -3}) {
        // Resetting the index in each round makes sure that the hook ran for this code and that no
        // earlier result is read again.
        selected = -1;
        EXPECT_TRUE(module.Viw_SelectViewListCode(code)) << code;
        // Entry 0 is the current view with code 0, which a view's handle may equal, so a match has
        // to come from the entries after it.
        ASSERT_GE(selected, 1);
        EXPECT_EQ(codes[std::size_t(selected)], code);
    }
    selected = -1;
    // An unknown code returns false and leaves the hook uncalled, so the selection stays where it
    // was.
    EXPECT_FALSE(module.Viw_SelectViewListCode(999));
    EXPECT_EQ(selected, -1);
}

TEST_F(ViewList, SavedViewComesBackWithTheAngleOfViewCaption)
{
    ViewModule module{views};
    setView({1, 2, 3}, {0, 1, 0}, 60);
    module.Viw_SaveCurrentView();
    // Eye, direction and angle all change after saving, so each value found below must come from
    // the saved view.
    setView({9, 9, 9}, {1, 0, 0}, 90);
    module.Viw_RestoreCurrentView();
    const ViewPose back = currentView();
    expectVec(back.eye, {1, 2, 3});
    expectVec(back.direction, {0, 1, 0});
    ASSERT_FALSE(views.calls.isEmpty());
    // The caption has to follow the restored angle, 60 and not 90, and be the last request made.
    EXPECT_EQ(views.calls.back(), QStringLiteral("setFovyMenuCaption 望遠／広角(60.00°) (&N)"));
    EXPECT_EQ(back.name, QStringLiteral("現在の視点"));
    Vector3 eye{}, direction{};
    // Restoring does not use up the saved view: its eye and angle can still be read afterwards.
    module.GetSavedView(eye, direction);
    expectVec(eye, {1, 2, 3});
    EXPECT_FLOAT_EQ(module.GetSavedFovy(), 60);
}

// ---- the view menu

struct MenuCase {
    // This also becomes the end of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char *name;
    // The number of views registered before the menu is filled. The members below are what the
    // menu should then show.
    int views;
    bool separator, other, deleteEnabled;
    int shownEntries;
};

// With this operator GoogleTest prints a failing case by its name instead of its raw bytes.
std::ostream &operator<<(std::ostream &os, const MenuCase &c) { return os << c.name; }

class ViewpointMenu : public ViewsFixture, public testing::WithParamInterface<MenuCase> {};

TEST_P(ViewpointMenu, ShowsTheFirstTenViewsAndOffersTheRest)
{
    const MenuCase &c = GetParam();
    for (int i = 0; i < c.views; ++i)
        registerView(QStringLiteral("視点%1").arg(i + 1, 2, 10, QLatin1Char('0')), {float(i), 0, 0});
    QMap<QString, bool> visible, enabled;
    QMap<QString, QString> captions;
    ViewpointMenuTarget target;
    // A negative index stands for an item without a number. Otherwise the number is appended, so
    // "ViewData" with 3 becomes "ViewData3".
    const auto key = [](const QString &name, int index) { return index < 0 ? name : name + QString::number(index); };
    target.setVisible = [&](const QString &name, int index, bool on) { visible[key(name, index)] = on; };
    target.setEnabled = [&](const QString &name, bool on) { enabled[name] = on; };
    target.setCaption = [&](const QString &name, int index, const QString &text) { captions[key(name, index)] = text; };
    Mai_ViewPointToMenu(target);
    EXPECT_EQ(visible.value(QStringLiteral("Separator521")), c.separator);
    EXPECT_EQ(visible.value(QStringLiteral("OtherViewData")), c.other);
    EXPECT_EQ(enabled.value(QStringLiteral("DeleteViewMenu")), c.deleteEnabled);
    for (int i = 1; i <= ViewDataEntries; ++i) {
        const QString entry = QStringLiteral("ViewData%1").arg(i);
        // value() gives false for a missing key, so an entry beyond the shown ones passes whether
        // the menu hid it or never touched it.
        EXPECT_EQ(visible.value(entry), i <= c.shownEntries) << entry.toStdString();
        if (i <= c.shownEntries) {
            // Views are registered in the order of their numbers, so entry 3 must show the third
            // view, padded to two digits as 03.
            EXPECT_EQ(captions.value(entry), QStringLiteral("視点%1").arg(i, 2, 10, QLatin1Char('0')));
        }
    }
}

// Ten and eleven views are the two sides of the limit: the eleventh adds no entry but brings up
// the item for the other views.
INSTANTIATE_TEST_SUITE_P(Counts, ViewpointMenu,
                         testing::Values(MenuCase{"NoView", 0, false, false, false, 0},
                                         MenuCase{"OneView", 1, true, false, true, 1},
                                         MenuCase{"TenViews", 10, true, false, true, 10},
                                         MenuCase{"ElevenViews", 11, true, true, true, 10}),
                         [](const testing::TestParamInfo<MenuCase> &info) { return std::string(info.param.name); });

// ---- その他の視点

class OtherViews : public ViewsFixture {
protected:
    OtherViewHooks hooks()
    {
        program.viewRequests.onCall = [this](const QString &call) {
            // A call is recorded as a name, a space and a number, so "selectViewListCode -3"
            // yields -3.
            const int value = call.section(u' ', 1).toInt();
            if (call.startsWith(QLatin1String("Mai_FixedViewChange ")))
                presets.push_back(value);
            else if (call.startsWith(QLatin1String("selectViewListCode ")))
                selectedCode = value;
        };
        return OtherViewHooks(program);
    }
    RecordingProgramRequests program;
    std::vector<int> presets;
    // A value that no test expects as a real code. If it is still there at the end, nothing was
    // marked.
    int selectedCode = 12345;
};

TEST_F(OtherViews, OkMarksTheListEntryOfTheChosenViewByItsHandle)
{
    const int first = registerView(QStringLiteral("一"), {100, 0, 0});
    registerView(QStringLiteral("二"), {200, 0, 0});
    registerView(QStringLiteral("三"), {300, 0, 0});
    // Removing the first view separates handles from rows, so a dialog that passed on the row
    // number would be found out.
    Qvi_DeleteView(1, first);
    const int fourth = registerView(QStringLiteral("四"), {400, 0, 0});
    OtherViewDialog dialog(hooks());
    dialog.load();
    int row = -1;
    // The row is searched by text because a reused handle may place the new view anywhere among
    // the others.
    for (int i = 0; i < dialog.viewNameList()->count(); ++i)
        if (dialog.viewNameList()->item(i)->text() == QStringLiteral("四"))
            row = i;
    ASSERT_GE(row, 0);
    dialog.chooseRow(row);
    expectVec(currentView().eye, {400, 0, 0});
    dialog.ok();
    EXPECT_EQ(selectedCode, fourth);
    // The list entry with that code is the chosen view's, wherever it stands.
    const ViewListEntries list = ReadViewList();
    // Entry 0 is the current view, whose code may equal a view's handle.
    const auto at = std::find(list.codes.begin() + 1, list.codes.end(), selectedCode);
    // This must stop the test before the next line, which would otherwise index the texts with the
    // end position.
    ASSERT_NE(at, list.codes.end());
    EXPECT_EQ(list.texts[int(at - list.codes.begin())], QStringLiteral("四"));
    // OK keeps the view that choosing the row had already shown.
    expectVec(currentView().eye, {400, 0, 0});
}

TEST_F(OtherViews, ListsViewsThenPresetsAndShowsTheFirstViewAtOnce)
{
    registerView(QStringLiteral("一"), {100, 0, 0});
    setView({5, 5, 5}, {0, 1, 0});
    OtherViewDialog dialog(hooks());
    dialog.load();
    ASSERT_EQ(dialog.viewNameList()->count(), 8);
    EXPECT_EQ(dialog.viewNameList()->item(0)->text(), QStringLiteral("一"));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(dialog.viewNameList()->item(i + 1)->text(), kPresetTexts[i]);
        // With one view in row 0, preset n stands in row n and carries code -n.
        EXPECT_EQ(dialog.rowCode(i + 1), -(i + 1));
    }
    EXPECT_EQ(dialog.viewNameList()->currentRow(), 0);
    expectVec(currentView().eye, {100, 0, 0});
    dialog.chooseRow(3);
    // The preset is requested by its positive number 3, while OK below marks the list entry by the
    // code -3.
    EXPECT_EQ(presets, std::vector<int>{3});
    dialog.ok();
    EXPECT_EQ(selectedCode, -3);
}

TEST_F(OtherViews, ArrowKeysPreviewEachEntryTheyReach)
{
    registerView(QStringLiteral("一"), {100, 0, 0});
    registerView(QStringLiteral("二"), {200, 0, 0});
    OtherViewDialog dialog(hooks());
    dialog.load();
    QListWidget &list = *dialog.viewNameList();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so row and view can be checked at once without
    // running an event loop.
    QApplication::sendEvent(&list, &down);
    EXPECT_EQ(list.currentRow(), 1);
    expectVec(currentView().eye, {200, 0, 0});
    QApplication::sendEvent(&list, &down);
    // The second key press reaches row 2. Rows 0 and 1 are the two views, so this is preset 1.
    EXPECT_EQ(presets, std::vector<int>{1}) << "the first preset follows the two views";
    dialog.cancel();
}

TEST_F(OtherViews, WithoutViewsNothingIsChosen)
{
    setView({5, 5, 5}, {0, 1, 0});
    OtherViewDialog dialog(hooks());
    dialog.load();
    EXPECT_EQ(dialog.viewNameList()->count(), 7);
    // Presets alone are not chosen on loading, so opening the dialog leaves the present view as it
    // is.
    EXPECT_EQ(dialog.viewNameList()->currentRow(), -1);
    EXPECT_TRUE(presets.empty());
    dialog.ok();
    EXPECT_EQ(selectedCode, 12345) << "OK with nothing chosen marks nothing";
}

TEST_F(OtherViews, CancelPutsBackTheViewItOpenedOnAfterSeveralPreviews)
{
    registerView(QStringLiteral("一"), {100, 0, 0});
    registerView(QStringLiteral("二"), {200, 0, 0}, {1, 0, 0});
    setView({5, 6, 7}, {0, 1, 0}, 55);
    OtherViewDialog dialog(hooks());
    // Loading already shows the first view, so the view to return to has to be remembered before
    // that.
    dialog.load();
    dialog.chooseRow(1);
    expectVec(currentView().eye, {200, 0, 0});
    dialog.chooseRow(0);
    // Three previews have gone by, counting the one on loading. Cancel must go back to the view
    // from before the dialog, not to the preview before the last.
    dialog.cancel();
    const ViewPose back = currentView();
    expectVec(back.eye, {5, 6, 7});
    expectVec(back.direction, {0, 1, 0});
    EXPECT_FLOAT_EQ(back.angle, 55);
    EXPECT_EQ(selectedCode, 12345);
}

} // namespace
