/*
 * Runs a modal-style window in which the points of a section profile are edited with the mouse,
 * the menus, the tool bar and typed fields. Mouse and key input goes to the editing object, and
 * its outcome comes back to one handler that updates the bars, fields, enabling and messages;
 * line, arc and rotate arrangements take a similar path of their own. Other commands change the
 * profile directly and then refresh undo and the picture. Construction first builds and connects
 * the controls, then opens the session by keeping a copy of profile and view, to which restoring
 * and cancelling return. Closing with OK stores the control choices for the next session, while
 * either way out puts the owner window back on top.
 */
#include "profiles/section_editor_form.h"

#include "core/basics/keep_on_top.h"
#include "core/basics/message_presenter.h"
#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"
#include "core/services/asset_locator.h"
#include "core/settings/registry_key.h"
#include "core/start/environment_values.h"
#include "profiles/grid_form.h"
#include "profiles/profile_arrays.h"
#include "profiles/profile_reach.h"
#include "profiles/profile_shape_owner.h"
#include "profiles/section_arrangement.h"
#include "profiles/section_editor_controls.h"
#include "profiles/section_editor_settings.h"
#include "profiles/section_mouse_editing.h"
#include "profiles/section_picture.h"
#include "profiles/section_profile.h"
#include "profiles/section_view.h"
#include "shapes/shape_dialog_hooks.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QToolBar>

#include <algorithm>

namespace sora {

namespace {

// Compared with the owner's shape type when the view is fitted; the result of that comparison is
// the second argument of fitToProfile().
constexpr int RevolveShapeType = 6;

// Status texts.
const char MagnifyPickMenuText[] = "拡大:ﾋﾟｯｸした点を中心に拡大／ﾄﾞﾗｯｸﾞした矩形内を表示。右ｸﾘｯｸでｷｬﾝｾﾙ";
const char ReducePickMenuText[] = "縮小:ﾋﾟｯｸした点を中心に縮小。右ｸﾘｯｸでｷｬﾝｾﾙ";
// The tool bar's texts differ from the menu's: they leave out the hint that a right click cancels.
// Both entries arm the same pick in startZoomPick().
const char MagnifyPickToolText[] = "拡大:ﾋﾟｯｸした点を中心に拡大／ﾄﾞﾗｯｸﾞした矩形内を表示";
const char ReducePickToolText[] = "縮小:ﾋﾟｯｸした点を中心に縮小。";
const char SnapOnText[] = "移動した点はグリッドに吸着します";
const char SnapOffText[] = "移動した点はグリッドに吸着しません";

// Point field ranges: what the shape can take.
constexpr float PointMinimum = -kProfileReach;
// The same reach bounds both coordinates here, and okCmd() tests the whole profile again with
// ProfileWithinReach() before the window may close.
constexpr float PointMaximum = kProfileReach;
const char PointFormat[] = "####0.00";

/// The division count box's format.
const char DivisionCountFormat[] = "####0";

} // namespace

// Members are initialised in the order of their declaration, not in that of the constructor's
// list. profile, view and arrangement must therefore stay declared ahead of editing and picture,
// which are constructed from them.
struct SectionEditorForm::Impl {
    Impl(SectionEditorForm &form, Services services)
        : q(form), s(services), profile(services.arrays), arrangement(profile), editing(profile, view, arrangement),
          picture(new SectionPicture(profile, view, editing, arrangement))
    {
    }

    SectionEditorForm &q;
    Services s;
    SectionProfile profile;
    SectionView view;
    SectionArrangement arrangement;
    SectionMouseEditing editing;
    AssetLocator assets;
    // Created without a parent and handed to buildSectionEditorControls() in build(), so it must
    // exist before the controls do.
    SectionPicture *picture;
    SectionEditorControls c;
    // True while code sets the scroll bars. Changing a bar's range or value can emit valueChanged,
    // and without the lock scrolled() would treat that as a move by the user.
    bool scrollLock = false;
    // One flag for each point field, set by textEdited, which Qt emits for typing but not for
    // setText(). Fields filled by the program thus stay unmarked, and leaving them applies
    // nothing.
    std::array<bool, 3> pointTextEdited{};
    // Made in bindDivisionCount() and deleted by hand in the form's destructor, ahead of the count
    // box it watches.
    RangeLimitedInput *divisionCountCheck = nullptr;
    // Set at the first finish(), so that a second way of closing does not restore the windows
    // twice.
    bool closed = false;

    // ---- small helpers ----------------------------------------------------
    QAction *menu(const char *name) const { return c.menu(name); }
    QAction *tool(const char *key) const { return c.tool(key); }
    QString productTitle() const { return s.hooks.productTitle ? s.hooks.productTitle() : QString(); }
    void status(const char *text) { c.message->setText(QString::fromUtf8(text)); }
    void message(const QString &text)
    {
        s.messages.show(productTitle(), text, MessagePresenter::Icon::None, MessagePresenter::Buttons::Ok);
    }
    int shapeType() const { return s.owner.profileShapeType(); }

    // The action is used without a null test. menu() and tool() give null for an unknown name, so
    // the names passed to them must match the keys of the hashes exactly.
    void setEnabled(QAction *a, bool enabled) { a->setEnabled(enabled); }
    void setEnabled(std::initializer_list<QAction *> actions, bool enabled)
    {
        for (QAction *a : actions)
            setEnabled(a, enabled);
    }

    // ---- building ------------------------------------------------------------
    void build();
    void connectCommands();
    void connectPicture();
    void connectPanel();

    // ---- opening and closing -------------------------------------------------
    void open();
    void readSettings();
    void writeSettings();
    void restoreCmd();
    void okCmd();
    void previewCmd();
    void cancelCmd();
    void finish(bool accepted);

    // ---- drawing and the rules -------------------------------------------
    /// The full redraw: the picture from the state, then the enabling rule.
    void fullRedraw();
    void enablingRule();
    void closedProfileRule(bool closed);
    void closedProfileRule() { closedProfileRule(profile.isClosed()); }
    void syncUndo();
    void setScrollBars();
    void showPoint(int index);
    void updateCursor();
    void handle(const EditingOutcome &o);

    // ---- commands --------------------------------------------------------------
    void toolButton(QAction *button);
    void setAddMode(bool add);
    void syncModeMenusFromButtons();
    void setSnap(bool on);
    void startZoomPick(int pick, const char *statusText);
    void viewAll();
    void rotate(double degrees);
    void rotateInput();
    void gridInterval();
    void reverse();
    void mirrorCopy();
    void deleteCommand();
    void smoothing(bool smooth);
    void undo();
    void selectAll(bool all);
    void scrolled(Qt::Orientation orientation, int barValue);
    void pointTextLeft(int index);
    bool askDelete();

    // ---- arrangements and the picks ---------------------------------------------
    /// The arrangement's choices from the menus and the side panel.
    void syncChoices();
    void applyArrange(const ArrangeOutcome &o);
    void arrangeLine();
    void beginArc();
    void beginRotate();
    /// Enter and a double click: the arc pick arranges, then the rotate handle turns.
    void confirmPick();
    /// Esc: false when no pick was on.
    bool cancelPick();
    /// The division count's range check, on leaving the box and on Enter.
    void bindDivisionCount();
};

// ---- building -------------------------------------------------------------------

void SectionEditorForm::Impl::build()
{
    q.setObjectName(QStringLiteral("Mdl_EditForm"));
    q.setWindowTitle(QStringLiteral("断面編集"));
    q.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    q.setSizeGripEnabled(false);
    c = buildSectionEditorControls(q, *picture, assets);
    // Everything starts enabled; the undo, marked-point and closed-profile rules narrow this down
    // once open() runs.
    for (const auto *commands : {&c.menuItems, &c.toolButtons})
        for (QAction *a : *commands)
            setEnabled(a, true);
    q.resize(560, 470);
    // The handlers are connected before open() reads the settings, so the checks set there already
    // run the toggled handlers that keep menus and side panel alike.
    connectCommands();
    connectPicture();
    connectPanel();
}

void SectionEditorForm::Impl::connectCommands()
{
    // Listens to triggered, which a user's choice emits but setChecked() does not. setAddMode()
    // and setSnap() can therefore set the checks of these same items without being called again.
    auto on = [this](const char *name, auto handler) { QObject::connect(menu(name), &QAction::triggered, &q, handler); };
    on("UndoMenu", [this] { undo(); });
    on("AddModeMenu", [this] { setAddMode(true); });
    on("SelModeMenu", [this] { setAddMode(false); });
    on("SelectAllMenu", [this] { selectAll(true); });
    on("UnSelectAllMenu", [this] { selectAll(false); });
    on("MirrorCopyMenu", [this] { mirrorCopy(); });
    on("rotate45Menu", [this] { rotate(45); });
    on("rotate90Menu", [this] { rotate(90); });
    on("rotate180Menu", [this] { rotate(180); });
    on("RotateInputMenu", [this] { rotateInput(); });
    on("ReverseMenu", [this] { reverse(); });
    on("DeleteMenu", [this] { deleteCommand(); });
    on("smoothMenu", [this] { smoothing(true); });
    on("unSmoothMenu", [this] { smoothing(false); });
    on("snapGridMenu", [this] {
        // The menu's check has turned over: the button follows it.
        setSnap(menu("snapGridMenu")->isChecked());
    });
    on("big", [this] { startZoomPick(1, MagnifyPickMenuText); });
    on("smoll", [this] { startZoomPick(-1, ReducePickMenuText); });
    on("DispAllMenu", [this] { viewAll(); });
    on("GridIntervalMenu", [this] { gridInterval(); });
    on("ArrangeLineMenu", [this] { arrangeLine(); });
    on("ArrangeArcMenu", [this] { beginArc(); });
    on("Rotate", [this] { beginRotate(); });
    // The pairs are radio items: a click on the checked one keeps it.
    QObject::connect(menu("ArcSentorMenu"), &QAction::toggled, &q, [this](bool byCentre) {
        // The radio buttons' own handler sets the menu pair in turn. The exchange ends by itself,
        // because setChecked() emits nothing when the state is already the wanted one.
        c.option1[0]->setChecked(byCentre);
        c.option1[1]->setChecked(!byCentre);
        syncChoices();
    });
    QObject::connect(menu("L_RoundMenu"), &QAction::toggled, &q, [this] {
        syncChoices();
        picture->update(); // the preview turns to the other side
    });
    QObject::connect(menu("SepareteMenu"), &QAction::toggled, &q, [this](bool on) {
        c.sepChk->setChecked(on);
        syncChoices();
    });
    // One connection serves the whole bar, and toolButton() tells the buttons apart by object
    // name. A checkable button has already changed its state when this arrives.
    QObject::connect(c.toolBar, &QToolBar::actionTriggered, &q, [this](QAction *a) { toolButton(a); });
}

void SectionEditorForm::Impl::connectPicture()
{
    SectionPicture::Handlers h;
    // The outcome is handled first and the cursor read afterwards, so the cursor shown belongs to
    // the state the press has left behind.
    h.press = [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF at) {
        handle(editing.press(button, modifiers, at));
        updateCursor();
    };
    h.move = [this](QPointF at) {
        updateCursor();
        handle(editing.move(at));
    };
    h.release = [this](QPointF at) {
        handle(editing.release(at));
        updateCursor();
    };
    h.key = [this](int key, Qt::KeyboardModifiers modifiers) {
        handle(editing.keyDown(key, modifiers));
        return true;
    };
    // A double click with no pick on is harmless: confirmPick() then only refreshes the
    // arrangement's choices.
    h.doubleClick = [this] { confirmPick(); };
    picture->setHandlers(std::move(h));
}

void SectionEditorForm::Impl::connectPanel()
{
    QObject::connect(c.okButton, &QPushButton::clicked, &q, [this] { okCmd(); });
    QObject::connect(c.previewButton, &QPushButton::clicked, &q, [this] { previewCmd(); });
    QObject::connect(c.restoreButton, &QPushButton::clicked, &q, [this] { restoreCmd(); });
    QObject::connect(c.cancelButton, &QPushButton::clicked, &q, [this] { cancelCmd(); });
    // The slider's position is turned into an interval by sliderGridInterval(). The way back does
    // not exist: an interval entered through gridInterval() goes straight to the view and leaves
    // the slider where it stands.
    QObject::connect(c.slider, &QSlider::valueChanged, &q, [this](int value) {
        view.Shp_SetGridSize(SectionView::sliderGridInterval(value));
        fullRedraw();
    });
    QObject::connect(c.hScroll, &QScrollBar::valueChanged, &q,
                     [this](int value) { scrolled(Qt::Horizontal, value); });
    QObject::connect(c.vScroll, &QScrollBar::valueChanged, &q, [this](int value) { scrolled(Qt::Vertical, value); });
    for (std::size_t i = 0; i < c.pointText.size(); ++i) {
        QLineEdit *box = c.pointText[i];
        // The form's eventFilter() sees the field's focus loss and Enter key, which are what apply
        // a typed value.
        box->installEventFilter(&q);
        QObject::connect(box, &QLineEdit::textEdited, &q, [this, i] { pointTextEdited[i] = true; });
    }
    // Mirror of the menu item's handler. Whichever of the two is changed first sets the other, and
    // the echo stops there because the states then agree.
    QObject::connect(c.sepChk, &QCheckBox::toggled, &q, [this](bool on) {
        menu("SepareteMenu")->setChecked(on);
        syncChoices();
    });
    for (std::size_t i = 0; i < c.option1.size(); ++i)
        QObject::connect(c.option1[i], &QRadioButton::toggled, &q, [this] {
            // Changing the choice turns one button off and the other on, so this runs for both.
            // Reading the two states, instead of the signal's value, lets either run set the menu
            // pair correctly.
            menu("ArcSentorMenu")->setChecked(c.option1[0]->isChecked());
            menu("ArcRadiusMenu")->setChecked(c.option1[1]->isChecked());
            syncChoices();
        });
    c.sepCnt->installEventFilter(&q);
    bindDivisionCount();
}

// ---- opening ------------------------------------------------------------------------

void SectionEditorForm::Impl::open()
{
    // The parts window and the owner lose their topmost place for the session, so that they do not
    // cover the editor. finish() gives it back to both.
    if (s.hooks.program().partsWindowShown())
        s.hooks.program().setPartsWindowPos(HwndNoTopmost);
    editing.BandState = 0;
    editing.ZoomPick = 0;
    KeepOnTop(&s.owner.ownerWindow(), HwndNoTopmost);
    // The fit comes before keepView(), so the view that restoring brings back is the fitted one,
    // not the one the view object started with.
    view.fitToProfile(s.arrays, shapeType() == RevolveShapeType);
    profile.Shp_KeepParameter();
    view.keepView();
    // Loads the copies kept just above, which changes no data, but also shows the first point,
    // redraws and applies the enabling rules. The scroll bars are not part of it and are set
    // separately below.
    restoreCmd();
    profile.Shp_SaveUndo();
    setScrollBars();
    editing.cancelZoomPick();
    readSettings();
    picture->setFocus(Qt::OtherFocusReason); // the keys of the picture work at once
    // Undo leads nowhere yet: the copy just taken is the profile on show.
    profile.setUndoAvailable(false);
    syncUndo();
}

// Brings the controls to the choices stored by the last OK. A switch counts as on only when its
// stored number is exactly 1; another number, such as 2, reads as off.
void SectionEditorForm::Impl::readSettings()
{
    RegistryKey key{QString::fromLatin1(env::Key)};
    const bool byCentre = ReadSetting(key, env::ShpOperationCenter) == 1;
    menu("ArcSentorMenu")->setChecked(byCentre);
    menu("ArcRadiusMenu")->setChecked(!byCentre);
    c.option1[0]->setChecked(byCentre);
    c.option1[1]->setChecked(!byCentre);

    const bool anticlockwise = ReadSetting(key, env::ShpClockwise) == 1;
    menu("L_RoundMenu")->setChecked(anticlockwise);
    menu("R_RoundMenu")->setChecked(!anticlockwise);

    // Sets the mode flag, the two menu items and the two buttons together.
    setAddMode(ReadSetting(key, env::ShpMouseAddPoint) == 1);

    const bool snap = ReadSetting(key, env::ShpSnapGrid) == 1;
    // Set piece by piece and not through setSnap(), which would also write its text into the
    // status panel.
    tool("SnapGrid")->setChecked(snap);
    menu("snapGridMenu")->setChecked(snap);
    editing.snapGrid = snap;

    // A missing text is first written with its default and then read like any other, so the entry
    // exists in the registry after the first opening, even if the editor is cancelled.
    auto readText = [&key](const TextSetting &decl) {
        const QString name = QLatin1String(decl.name);
        if (!key.has(name))
            key.writeString(name, QString::fromUtf8(decl.defaultText));
        return PeekSetting(key, decl);
    };
    // No signal is connected to this box. Its text reaches the arrangement at the next
    // syncChoices(), which the line, arc, rotate and confirm commands call before they act.
    c.rText->setText(readText(env::ShpRadius));

    const bool separate = ReadSetting(key, env::ShpSeparate) == 1;
    menu("SepareteMenu")->setChecked(separate);
    c.sepChk->setChecked(separate);

    c.sepCnt->setText(readText(env::ShpSeparateCount));
}

// Called by okCmd() alone, so cancelling leaves the stored choices as they were. The numbers 1 and
// 0 are what readSettings() expects; an item stored here should also be read there under the same
// declaration.
void SectionEditorForm::Impl::writeSettings()
{
    RegistryKey key{QString::fromLatin1(env::Key)};
    auto writeSwitch = [&key](const IntSetting &decl, bool on) { key.writeInt(QLatin1String(decl.name), on ? 1 : 0); };
    writeSwitch(env::ShpOperationCenter, menu("ArcSentorMenu")->isChecked());
    writeSwitch(env::ShpClockwise, menu("L_RoundMenu")->isChecked());
    writeSwitch(env::ShpMouseAddPoint, menu("AddModeMenu")->isChecked());
    writeSwitch(env::ShpSnapGrid, tool("SnapGrid")->isChecked());
    key.writeString(QLatin1String(env::ShpRadius.name), c.rText->text());
    writeSwitch(env::ShpSeparate, menu("SepareteMenu")->isChecked());
    key.writeString(QLatin1String(env::ShpSeparateCount.name), c.sepCnt->text());
}

// ---- the four buttons --------------------------------------------------------------

void SectionEditorForm::Impl::restoreCmd()
{
    // Returns to the copies made in open(), however many edits came since. A drag under way is
    // dropped and the first point becomes current, because indexes from the edited profile need
    // not fit the restored one.
    profile.Shp_LoadParameter();
    view.loadKeptView();
    editing.PointDragging = 0;
    profile.setCurrentPoint(0);
    fullRedraw();
    // An empty profile has no point 0 to show, so the fields are then left alone.
    if (profile.count() > 0)
        showPoint(0);
    closedProfileRule();
    // Restoring is itself not undoable: both Undo entries go grey until a later edit makes a copy
    // available.
    profile.setUndoAvailable(false);
    syncUndo();
}

void SectionEditorForm::Impl::okCmd()
{
    // Each failed check shows its message and returns, leaving the editor open with the points as
    // they are. Nothing is stored before both checks have passed.
    if (!profile.Shp_CheckPoints()) {
        message(QString::fromUtf8(kAllPointsCoincideText));
        return;
    }
    // The owner dialog would not get the profile onto the shape: it stays here.
    if (!ProfileWithinReach(s.arrays)) {
        message(ProfileOutOfReachText());
        return;
    }
    writeSettings();
    finish(true);
}

// Puts the profile onto the shape through the owner while the editor stays open. A refusal is
// reported and the panes are not refreshed; the control choices are not stored here.
void SectionEditorForm::Impl::previewCmd()
{
    if (!profile.Shp_CheckPoints()) {
        message(QString::fromUtf8(kAllPointsCoincideText));
        return;
    }
    if (!s.owner.applyProfileToShape()) {
        message(RefusedEditText(s.arrays, false));
        return;
    }
    s.hooks.program().RefreshPanes();
}

// Reached from the Cancel button and from reject(). The kept profile is loaded before closing
// because the edits were made in the working profile itself.
void SectionEditorForm::Impl::cancelCmd()
{
    profile.Shp_LoadParameter();
    view.loadKeptView();
    finish(false);
}

void SectionEditorForm::Impl::finish(bool accepted)
{
    if (closed)
        return;
    // Set before the dialog is closed, so a call arriving during the close finds it already true.
    // The base class methods are named explicitly: a plain reject() would lead through the
    // override into cancelCmd() and back here.
    closed = true;
    if (accepted)
        q.QDialog::accept();
    else
        q.QDialog::reject();
    // Every owner dialog comes back, the extrusion's too.
    QWidget &owner = s.owner.ownerWindow();
    owner.show();
    // Undoes what open() did to the owner and, when it is shown, to the parts window.
    KeepOnTop(&owner, HwndTopmost);
    if (s.hooks.program().partsWindowShown())
        s.hooks.program().setPartsWindowPos(HwndTopmost);
    s.hooks.program().RefreshPanes();
}

// ---- drawing and the rules ---------------------------------------------------------

void SectionEditorForm::Impl::fullRedraw()
{
    // update() only asks for a repaint, which Qt does later from the event loop. The scroll bars
    // are not touched here; callers that change the view's extent call setScrollBars() first.
    picture->update();
    enablingRule();
}

void SectionEditorForm::Impl::enablingRule()
{
    const std::initializer_list<QAction *> arrange{menu("ArrangeLineMenu"), menu("ArrangeArcMenu"),
                                                   tool("ArrangeLine"), tool("ArrangeArc")};
    // Rotating needs at least two marked points. With one marked, both groups go off; with two,
    // rotating comes on, and the arrangements too if the profile is open.
    if (profile.markedCount() < 2) {
        setEnabled({menu("rotateMemu"), tool("rotate")}, false);
        setEnabled(arrange, false);
        return;
    }
    setEnabled({menu("rotateMemu"), tool("rotate")}, true);
    // On a closed profile the arrange items are left in their present state, not switched off.
    // Switching them off is the work of closedProfileRule().
    if (!profile.isClosed())
        setEnabled(arrange, true);
}

// Takes the state as an argument because some callers get it from an outcome or know it already;
// the overload without one asks the profile.
void SectionEditorForm::Impl::closedProfileRule(bool closedProfile)
{
    setEnabled({menu("MirrorCopyMenu"), menu("ArrangeLineMenu"), menu("ArrangeArcMenu"), menu("ReverseMenu"),
                tool("mirrorCopy"), tool("ArrangeLine"), tool("ArrangeArc"), tool("Reverse")},
               !closedProfile);
}

void SectionEditorForm::Impl::syncUndo() { setEnabled({menu("UndoMenu"), tool("Undo")}, profile.undoAvailable()); }

void SectionEditorForm::Impl::setScrollBars()
{
    // Lets the view work out its ranges first; the loop below only copies them to the bars.
    view.Shp_SetScrollBars();
    scrollLock = true;
    // The editor counts from the larger number at the left or top end; the
    // bars count up from there.
    for (auto [bar, state] : {std::pair{c.hScroll, view.HScroll1}, std::pair{c.vScroll, view.VScroll1}}) {
        // Negating turns the falling count into a rising one. With first 100, last -100 and value
        // 30 the bar runs from -100 to 100 and stands at -30. The range must be set before the
        // value, which Qt would otherwise clamp to the old range.
        bar->setRange(-state.first, -state.last);
        bar->setValue(-state.value);
        bar->setSingleStep(1);
        // A tenth of the range: 200 units give a page of 20. For a range under ten the integer
        // division gives 0, so 1 is the least.
        bar->setPageStep(std::max(1, (state.first - state.last) / 10));
    }
    scrollLock = false;
}

void SectionEditorForm::Impl::showPoint(int index)
{
    // The index counts from 0, while the number field is read back as counting from 1.
    const PointFieldTexts t = editing.pointFields(index);
    c.pointText[0]->setText(t.number);
    c.pointText[1]->setText(t.x);
    c.pointText[2]->setText(t.y);
    // The fields now agree with the point, so a half-typed value is forgotten and will not be
    // applied on leaving the field.
    pointTextEdited = {};
}

void SectionEditorForm::Impl::updateCursor()
{
    // The file name is appended directly, so a configured folder must end with its separator, as
    // the fallback does.
    const QString folder = s.environment.g_BitmapFolder.isEmpty() ? QStringLiteral("bitmap/")
                                                                  : s.environment.g_BitmapFolder;
    switch (editing.cursor()) {
    case EditCursor::ZoomIn:
        picture->setCursor(assets.cursor(folder + QStringLiteral("zoomin.cur")));
        break;
    case EditCursor::ZoomOut:
        picture->setCursor(assets.cursor(folder + QStringLiteral("zoomout.cur")));
        break;
    case EditCursor::Default:
        picture->unsetCursor();
        break;
    }
}

// Applies the parts of an outcome that are present, in a fixed order: bars and picture, enabling,
// fields, and last the boxes that wait for an answer, so the window is up to date behind them.
void SectionEditorForm::Impl::handle(const EditingOutcome &o)
{
    if (o.viewChanged)
        setScrollBars();
    if (o.viewChanged)
        fullRedraw();
    else if (o.repaint)
        picture->update();
    // Comes after the full redraw, whose enabling rule would overwrite it. The closed-profile rule
    // follows and so has the last word on the two arrangements.
    if (o.rotateArrangeEnabled)
        setEnabled({menu("rotateMemu"), menu("ArrangeLineMenu"), menu("ArrangeArcMenu"), tool("rotate"),
                    tool("ArrangeLine"), tool("ArrangeArc")},
                   *o.rotateArrangeEnabled);
    if (o.closedProfile)
        closedProfileRule(*o.closedProfile);
    if (o.showPoint)
        showPoint(profile.currentPoint());
    syncUndo();
    if (o.status)
        c.message->setText(*o.status);
    // Must stay below showPoint(), which writes the same two fields. As setText() marks nothing as
    // edited, leaving a field does not apply the centre as a point.
    if (o.arcCentreFields) {
        // While the pick lasts the X and Y fields show the centre.
        c.pointText[1]->setText(FormatNumber(o.arcCentreFields->x(), QString::fromLatin1(PointFormat)));
        c.pointText[2]->setText(FormatNumber(o.arcCentreFields->y(), QString::fromLatin1(PointFormat)));
    }
    if (!o.message.isEmpty())
        message(o.message);
    // The question is asked only when wanted, and the deletion's own outcome runs through this
    // same method once more.
    if (o.deleteConfirmationWanted && askDelete())
        handle(editing.confirmDelete());
}

// ---- commands ---------------------------------------------------------------------------

void SectionEditorForm::Impl::toolButton(QAction *button)
{
    // The object name has to equal the button's key, for the whole dispatch rests on it.
    const QString key = button->objectName();
    if (key == QLatin1String("Undo"))
        undo();
    else if (key == QLatin1String("AddMode"))
        tool("SelMode")->setChecked(!tool("AddMode")->isChecked());
    else if (key == QLatin1String("SelMode"))
        tool("AddMode")->setChecked(!tool("SelMode")->isChecked());
    else if (key == QLatin1String("AllSelect"))
        selectAll(true);
    else if (key == QLatin1String("UnAllSelect"))
        selectAll(false);
    else if (key == QLatin1String("mirrorCopy"))
        mirrorCopy();
    else if (key == QLatin1String("Reverse"))
        reverse();
    else if (key == QLatin1String("Delete"))
        deleteCommand();
    else if (key == QLatin1String("SmoothOn"))
        smoothing(true);
    else if (key == QLatin1String("SmoothOff"))
        smoothing(false);
    else if (key == QLatin1String("SnapGrid"))
        setSnap(tool("SnapGrid")->isChecked());
    else if (key == QLatin1String("Magni"))
        startZoomPick(1, MagnifyPickToolText);
    else if (key == QLatin1String("Reduce"))
        startZoomPick(-1, ReducePickToolText);
    else if (key == QLatin1String("ViewAll"))
        viewAll();
    else if (key == QLatin1String("rotate"))
        beginRotate();
    else if (key == QLatin1String("ArrangeLine"))
        arrangeLine();
    else if (key == QLatin1String("ArrangeArc"))
        beginArc();
    // "MultiMove" does nothing. After every button the mode menus follow the pair.
    syncModeMenusFromButtons();
}

// Carries the mode from the buttons to the menus and the editing object. setAddMode() sets all of
// them at once when the choice comes from elsewhere.
void SectionEditorForm::Impl::syncModeMenusFromButtons()
{
    menu("AddModeMenu")->setChecked(tool("AddMode")->isChecked());
    menu("SelModeMenu")->setChecked(tool("SelMode")->isChecked());
    editing.AddPointMode = menu("AddModeMenu")->isChecked();
}

void SectionEditorForm::Impl::setAddMode(bool add)
{
    editing.AddPointMode = add;
    menu("AddModeMenu")->setChecked(add);
    menu("SelModeMenu")->setChecked(!add);
    tool("AddMode")->setChecked(add);
    tool("SelMode")->setChecked(!add);
}

void SectionEditorForm::Impl::setSnap(bool on)
{
    tool("SnapGrid")->setChecked(on);
    menu("snapGridMenu")->setChecked(on);
    editing.snapGrid = on;
    status(on ? SnapOnText : SnapOffText);
}

// The pick is 1 for enlarging and -1 for reducing; 0 means none is armed. Nothing zooms yet: the
// view changes only when a point is picked in the picture.
void SectionEditorForm::Impl::startZoomPick(int pick, const char *statusText)
{
    editing.ZoomPick = pick;
    status(statusText);
    updateCursor();
}

void SectionEditorForm::Impl::viewAll()
{
    view.fitToProfile(s.arrays, shapeType() == RevolveShapeType);
    // Follows the fit, since the bars take their ranges from the fitted view.
    setScrollBars();
    fullRedraw();
    status(kViewAllStatusText);
}

void SectionEditorForm::Impl::rotate(double degrees)
{
    // Undo is brought up to date whatever the outcome, but the picture is redrawn only when the
    // points were really turned.
    const EditOutcome o = profile.Shp_Rotate(degrees);
    syncUndo();
    if (o.done())
        fullRedraw();
}

void SectionEditorForm::Impl::rotateInput()
{
    // The dialog hands the angle to the callback, so typed angles take the same path as the fixed
    // 45, 90 and 180 degree items.
    GridForm dialog(GridForm::Use::RotationAngle, QStringLiteral("180"), s.messages,
                    [this](double degrees) { rotate(degrees); }, &q);
    dialog.setMessageTitle(productTitle());
    dialog.exec();
}

void SectionEditorForm::Impl::gridInterval()
{
    GridForm dialog(GridForm::Use::GridInterval, FormatNumber(view.gridInterval(), QStringLiteral("####0.0000")),
                    s.messages,
                    [this](double interval) {
                        // The callback works on the view directly and redraws at once, even while
                        // the dialog is still running.
                        view.Shp_SetGridSize(interval);
                        fullRedraw();
                    },
                    &q);
    dialog.setMessageTitle(productTitle());
    dialog.exec();
}

void SectionEditorForm::Impl::reverse()
{
    const EditOutcome o = profile.reverse();
    syncUndo();
    if (o.done())
        fullRedraw();
}

void SectionEditorForm::Impl::mirrorCopy()
{
    const EditOutcome o = profile.mirrorCopy();
    syncUndo();
    // Three outcomes are told apart: a refusal is explained to the user, an edit that did nothing
    // ends silently, and only a finished copy goes on to the redraw.
    if (o.refused()) {
        message(o.message);
        return;
    }
    if (!o.done())
        return;
    fullRedraw();
    // A finished mirror copy counts as closed, so reversing, mirroring and arranging go off. This
    // follows the redraw, whose rule may just have enabled the arrangements.
    closedProfileRule(true);
}

bool SectionEditorForm::Impl::askDelete()
{
    return s.messages.show(QString::fromUtf8(kDeletePointsTitle), QString::fromUtf8(kDeletePointsQuestion),
                           MessagePresenter::Icon::Question, MessagePresenter::Buttons::OkCancel)
           == MessagePresenter::Answer::Ok;
}

void SectionEditorForm::Impl::deleteCommand()
{
    // The undo copy is taken before anything is removed, so it still holds the points that
    // deleteChecked() takes away.
    profile.Shp_SaveUndo();
    syncUndo();
    const EditOutcome check = profile.checkDelete();
    if (check.refused()) {
        message(check.message);
    } else if (check.done() && askDelete()) {
        profile.deleteChecked();
        fullRedraw();
        // Deleting shifts the indexes, so the fields are filled again from whatever point is
        // current now.
        showPoint(profile.currentPoint());
    }
    // Runs on every path, since removing points can change whether the profile is closed.
    closedProfileRule();
}

void SectionEditorForm::Impl::smoothing(bool smooth)
{
    profile.setSmoothing(smooth);
    syncUndo();
    fullRedraw();
}

void SectionEditorForm::Impl::undo()
{
    // With nothing to undo, the picture, fields and enabling are left untouched.
    if (!profile.undo().done())
        return;
    syncUndo();
    fullRedraw();
    showPoint(profile.currentPoint());
    closedProfileRule();
}

void SectionEditorForm::Impl::selectAll(bool all)
{
    if (all)
        profile.selectAll();
    else
        profile.selectNone();
    // The picture shows the marks, and the enabling rule depends on how many there are, so a
    // change of selection needs the full redraw.
    fullRedraw();
}

void SectionEditorForm::Impl::scrolled(Qt::Orientation orientation, int barValue)
{
    if (scrollLock)
        return;
    // The sign is turned back to the editor's count: a bar at -30 means 30 to the view.
    if (orientation == Qt::Horizontal)
        view.HScroll1_Change(-barValue);
    else
        view.VScroll1_Change(-barValue);
    editing.cancelZoomPick();
    updateCursor();
    // An end the user reached has grown: the bar shows it.
    scrollLock = true;
    // Both bars are set again, range before value, under the lock so that this does not call the
    // method anew.
    for (auto [bar, state] : {std::pair{c.hScroll, view.HScroll1}, std::pair{c.vScroll, view.VScroll1}}) {
        bar->setRange(-state.first, -state.last);
        bar->setValue(-state.value);
    }
    scrollLock = false;
    fullRedraw();
}

// Applies a typed field when it is left or Enter is pressed. Typing 4 into the number field makes
// the point with index 3 current; typing into X or Y moves the point named by the number field,
// using both coordinates.
void SectionEditorForm::Impl::pointTextLeft(int index)
{
    QLineEdit &box = *c.pointText[std::size_t(index)];
    // Text that is not a number is not applied, and its flag stays set, so correcting it and
    // leaving again still works.
    if (!pointTextEdited[std::size_t(index)] || !IsNumericText(box.text()))
        return;
    // Cleared before the range checks, which may show a message. A box that takes the focus makes
    // this field send another focus loss, and that second call then returns at once. It also keeps
    // Enter followed by leaving from applying twice.
    pointTextEdited[std::size_t(index)] = false;
    const int number = CheckIntRange(*c.pointText[0], profile.currentPoint() + 1, 1, profile.count(), s.messages);
    const int current = number - 1;
    if (index == 0) {
        handle(editing.makeCurrent(current));
        showPoint(current);
        return;
    }
    profile.setCurrentPoint(current);
    const ProfilePoint at = profile.point(current);
    const float x = CheckRealRange(*c.pointText[1], at.x, PointMinimum, PointMaximum,
                                   QString::fromLatin1(PointFormat), s.messages);
    const float y = CheckRealRange(*c.pointText[2], at.y, PointMinimum, PointMaximum,
                                   QString::fromLatin1(PointFormat), s.messages);
    handle(editing.Shp_SetXYdata(x, y));
    // Fills the fields from the stored point, so they show what was accepted and not merely what
    // was typed.
    showPoint(current);
}

// ---- arrangements and the picks ---------------------------------------------------------

void SectionEditorForm::Impl::syncChoices()
{
    // The switches are read from the menus alone, because the toggled handlers keep the side panel
    // equal to them. Count and radius are passed on as text, just as they stand in their boxes.
    ArrangeChoices &choices = arrangement.choices;
    choices.equalDivision = menu("SepareteMenu")->isChecked();
    choices.divisionCount = c.sepCnt->text();
    choices.byCentre = menu("ArcSentorMenu")->isChecked();
    choices.radius = c.rText->text();
    choices.counterClockwise = menu("L_RoundMenu")->isChecked();
}

// The counterpart of handle() for arrangements. A refusal is shown last, after the status text and
// fields are set, because its box waits for the user.
void SectionEditorForm::Impl::applyArrange(const ArrangeOutcome &o)
{
    syncUndo();
    if (o.edit.done())
        fullRedraw();
    if (o.status)
        c.message->setText(*o.status);
    if (o.showPoint)
        showPoint(profile.currentPoint());
    if (o.edit.refused())
        message(o.edit.message);
}

void SectionEditorForm::Impl::arrangeLine()
{
    syncChoices();
    applyArrange(arrangement.arrangeLine());
}

void SectionEditorForm::Impl::beginArc()
{
    syncChoices();
    applyArrange(arrangement.beginArc());
}

void SectionEditorForm::Impl::beginRotate()
{
    syncChoices();
    applyArrange(arrangement.beginRotate());
}

void SectionEditorForm::Impl::confirmPick()
{
    syncChoices();
    // Choices typed or switched during the pick have just been synced, so they count. The second
    // test is made after the arc has been arranged and is not an else: it asks the arrangement's
    // state afresh.
    if (arrangement.pickingArcCentre())
        applyArrange(arrangement.arrangeArc());
    if (arrangement.rotating())
        applyArrange(arrangement.endRotate());
}

bool SectionEditorForm::Impl::cancelPick()
{
    // False lets keyPressEvent() go on to the next meaning of Esc. When a pick did end, the redraw
    // removes its preview from the picture.
    if (!arrangement.cancel())
        return false;
    fullRedraw();
    return true;
}

void SectionEditorForm::Impl::bindDivisionCount()
{
    divisionCountCheck = RangeLimitedInput::real(*c.sepCnt, 0, 1, 1, QString::fromLatin1(DivisionCountFormat),
                                                 s.messages, [this](double) { syncChoices(); });
    // The count may not ask for more points than the profile can still take.
    divisionCountCheck->setLimitsFrom([this] {
        // Worked out on demand, as the profile grows and shrinks. With room for 12 more points the
        // limits are 1 and 12; for a full profile the difference is 0 and the upper limit is held
        // at 1, never below the lower.
        return RangeLimitedInput::Limits{1, float(std::max(1, kMaxProfilePoints - profile.count())),
                                         QString::fromLatin1(DivisionCountFormat)};
    });
    divisionCountCheck->setFinish(RangeLimitedInput::Finish::Leaving);
}

// ---- the form ----------------------------------------------------------------------------

SectionEditorForm::SectionEditorForm(Services services) : d(std::make_unique<Impl>(*this, services))
{
    // Building waits until d is set, because the event filters installed there use it. open()
    // comes second since it fills the controls that build() creates.
    d->build();
    d->open();
}

SectionEditorForm::~SectionEditorForm()
{
    // Closing the window takes the focus from the count box; its check
    // would then run on the editor already gone.
    delete d->divisionCountCheck;
}

// Qt sends Esc and the window's close button through reject(), so these ways out restore the kept
// profile just as the Cancel button does.
void SectionEditorForm::reject() { d->cancelCmd(); }

const SectionProfile &SectionEditorForm::profile() const { return d->profile; }
const SectionView &SectionEditorForm::view() const { return d->view; }
const SectionMouseEditing &SectionEditorForm::editing() const { return d->editing; }
const SectionArrangement &SectionEditorForm::arrangement() const { return d->arrangement; }
SectionPicture &SectionEditorForm::picture() const { return *d->picture; }

void SectionEditorForm::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter confirms only while a pick is on. Otherwise it passes to QDialog, which uses it for
    // the default button.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && d->arrangement.picking()) {
        d->confirmPick();
        event->accept();
        return;
    }
    // Esc ends a pick without applying it; only then does it cancel the editor.
    if (key == Qt::Key_Escape && d->cancelPick()) {
        event->accept();
        return;
    }
    // Esc first ends an armed zoom pick; only then does it cancel the editor.
    if (event->key() == Qt::Key_Escape && d->editing.ZoomPick != 0) {
        d->editing.cancelZoomPick();
        d->updateCursor();
        d->picture->update();
        d->c.message->clear();
        event->accept();
        return;
    }
    // Esc arrives here only when neither pick was on. With an arrangement pick and a zoom pick
    // both armed, the first press ends the arrangement, the second the zoom, and the third closes
    // the editor.
    QDialog::keyPressEvent(event);
}

// Presses not taken by a child widget end up here, so clicking beside the picture also ends an
// armed zoom pick.
void SectionEditorForm::mousePressEvent(QMouseEvent *event)
{
    d->editing.cancelZoomPick();
    d->updateCursor();
    d->picture->update();
    QDialog::mousePressEvent(event);
}

bool SectionEditorForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->c.sepCnt && event->type() == QEvent::KeyPress) {
        // Enter checks the count as leaving the box does, and goes no further.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            d->divisionCountCheck->finishEditing();
            // Stopping the key here keeps it from keyPressEvent(), where it would confirm a
            // running pick or press the default button.
            return true;
        }
    }
    for (std::size_t i = 0; i < d->c.pointText.size(); ++i) {
        if (watched != d->c.pointText[i])
            continue;
        if (event->type() == QEvent::FocusOut) {
            // The focus event is not swallowed: it goes on to the line edit, which needs it for
            // its own state.
            d->pointTextLeft(int(i));
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                d->pointTextLeft(int(i));
                return true; // Enter is swallowed: it only leaves the field
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace sora
