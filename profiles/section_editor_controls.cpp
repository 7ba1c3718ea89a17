/*
 * Builds the menus, tool bar, side panel, scroll bars and status bar of a dialog around a picture
 * widget that the caller supplies. buildSectionEditorControls passes one SectionEditorControls
 * through the builders, which fill it with plain pointers, while the dialog's widget tree owns the
 * widgets. Actions are also filed by name in menuItems and toolButtons, so those names serve as
 * lookup keys. PictureArea places its children by hand and resizes the dialog to keep the picture
 * square. No signal is connected here, so the checks and texts set while building are only
 * starting values.
 */
#include "profiles/section_editor_controls.h"

#include "core/services/asset_locator.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace sora {

namespace {

/// The picture, its two scroll bars and the side panel. The free area beside
/// the bar and the panel is made square by resizing the window (narrower
/// when it is wider than tall, lower when taller than wide), and the picture
/// fills it with the bars along its right and bottom edges and the panel
/// right of the bar. A window the window manager keeps at another size
/// leaves the picture filling the free area all the same.
class PictureArea : public QWidget {
public:
    // Keeps references only; ownership comes from setParent, after which this widget deletes the
    // four as its children. All four have to exist before the area is built.
    PictureArea(QWidget &picture, QScrollBar &h, QScrollBar &v, QWidget &panel, QWidget *parent)
        : QWidget(parent), m_picture(picture), m_h(h), m_v(v), m_panel(panel)
    {
        // The casts give the list a single element type, without which the loop over the braces
        // does not compile.
        for (QWidget *w : {&m_picture, static_cast<QWidget *>(&m_h), static_cast<QWidget *>(&m_v), &m_panel})
            w->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override
    {
        // The design's client area: a picture of about 340 pixels.
        const int s = 340;
        // The height is the larger of the two columns, so a panel taller than the picture and its
        // bar is not cut off.
        return {s + barWidth() + m_panel.sizeHint().width(), std::max(s + barHeight(), m_panel.sizeHint().height())};
    }
    // Asks for no picture height of its own: the panel's minimum height decides, and 80 pixels are
    // kept for the picture's width.
    QSize minimumSizeHint() const override
    {
        return {80 + barWidth() + m_panel.minimumSizeHint().width(), m_panel.minimumSizeHint().height()};
    }

protected:
    // Does the work of a layout, as none is installed: first it may ask for another window size,
    // then it places the four children in whatever size the area has by then.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int bw = barWidth(), bh = barHeight();
        // The panel keeps its hinted width; a change in the window's width goes to the picture
        // alone.
        const int panelWidth = m_panel.sizeHint().width();
        // Passes the unclamped sizes, since squareByWindow needs to see a side below 0 to know
        // that the window must grow.
        squareByWindow(width() - bw - panelWidth, height() - bh);
        // The window may have taken its new size at once, and the area with it.
        const int pw = std::max(1, width() - bw - panelWidth), ph = std::max(1, height() - bh);
        // The picture starts at the top left corner. The bars end where the picture ends, so the
        // corner below the vertical bar stays empty, while the panel runs the full height.
        m_picture.setGeometry(0, 0, pw, ph);
        m_v.setGeometry(pw, 0, bw, ph);
        m_h.setGeometry(0, ph, pw, bh);
        m_panel.setGeometry(pw + bw, 0, panelWidth, height());
    }

private:
    /// Asks for the window size whose free area is square (w x h now): the
    /// larger side shrinks to the smaller one, or a side below nothing grows.
    /// Not for a maximised, full-screen or hidden window, nor while its own
    /// request is being made.
    void squareByWindow(int w, int h)
    {
        // The top-level window has to change, not this widget, because the dialog's layout sets
        // this widget's size.
        QWidget *shown = window();
        // Equal sides also end the exchange when the resize event arrives later, after m_squaring
        // has been cleared: the new area is square, so no further request follows.
        if (m_squaring || w == h || !shown->isVisible()
            || (shown->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return;
        // Works by differences: the rows above and below the area keep their height, so a change
        // in the window's size reaches the area pixel for pixel.
        QSize size = shown->size();
        // With w = 400 and h = 340 the window gets 60 narrower. With w = 100 and h = -20 it gets
        // 120 taller instead, since shrinking the width to a negative height would leave no
        // picture.
        if (w > h) {
            if (h < 0)
                size.rheight() += w - h;
            else
                size.rwidth() -= w - h;
        } else if (w < 0) {
            // The same rule for the width: w = -10 and h = 300 widen the window by 310.
            size.rwidth() += h - w;
        } else {
            size.rheight() -= h - w;
        }
        // resize can deliver the resize event before it returns, which runs resizeEvent inside
        // this call. The flag lets that inner run place the children without making a second
        // request.
        m_squaring = true;
        shown->resize(size);
        m_squaring = false;
    }

    // Taken from the size hint rather than the current geometry, because the bars have no useful
    // geometry before the first resizeEvent.
    int barWidth() const { return m_v.sizeHint().width(); }
    int barHeight() const { return m_h.sizeHint().height(); }

    QWidget &m_picture;
    QScrollBar &m_h, &m_v;
    QWidget &m_panel;
    bool m_squaring = false;
};

// The menu owns the action. The name becomes both its object name and its key in menuItems, so
// each name must be used once and be plain Latin-1; captions may hold any text.
QAction *addItem(SectionEditorControls &c, QMenu &menu, const char *name, const QString &caption)
{
    QAction *a = menu.addAction(caption);
    a->setObjectName(QLatin1String(name));
    c.menuItems.insert(QLatin1String(name), a);
    return a;
}

QAction *addCheckItem(SectionEditorControls &c, QMenu &menu, const char *name, const QString &caption)
{
    QAction *a = addItem(c, menu, name, caption);
    a->setCheckable(true);
    return a;
}

// Checking one of the two unchecks the other, and a click cannot uncheck the checked one. The
// group itself checks neither, so a pair starts blank until setChecked is called. The owner
// deletes the group.
void exclusivePair(QObject &owner, QAction *first, QAction *second)
{
    auto *group = new QActionGroup(&owner);
    group->setExclusive(true);
    group->addAction(first);
    group->addAction(second);
}

// Fills c.menuBar, the two submenu pointers and menuItems. The bar gets its place only when
// buildSectionEditorControls hands it to the layout.
void buildMenus(SectionEditorControls &c, QDialog &window)
{
    c.menuBar = new QMenuBar(&window);

    QMenu *edit = c.menuBar->addMenu(QStringLiteral("編集(&E)"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    addItem(c, *edit, "UndoMenu", QStringLiteral("元に戻す"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    edit->addSeparator();
    QAction *add = addCheckItem(c, *edit, "AddModeMenu", QStringLiteral("追加モード"));
    QAction *sel = addCheckItem(c, *edit, "SelModeMenu", QStringLiteral("選択モード"));
    // Neither mode is checked here, so the starting mode has to be set after the build.
    exclusivePair(window, add, sel);
    edit->addSeparator();
    addItem(c, *edit, "SelectAllMenu", QStringLiteral("全て選択"));
    addItem(c, *edit, "UnSelectAllMenu", QStringLiteral("全て選択解除"));
    edit->addSeparator();
    addItem(c, *edit, "MirrorCopyMenu", QStringLiteral("鏡面コピー"));
    // Hidden but still created, so looking it up in menuItems works as for the other entries.
    addItem(c, *edit, "MoveMenu", QStringLiteral("移動"))->setVisible(false);
    c.rotateMenu = edit->addMenu(QStringLiteral("回転"));
    c.rotateMenu->setObjectName(QStringLiteral("rotateMemu"));
    // A submenu is filed through its menuAction, which lets callers enable or hide it like a plain
    // item. Lookups must use the key exactly as spelled here.
    c.menuItems.insert(QStringLiteral("rotateMemu"), c.rotateMenu->menuAction());
    addItem(c, *c.rotateMenu, "rotate45Menu", QStringLiteral("45度"));
    addItem(c, *c.rotateMenu, "rotate90Menu", QStringLiteral("90度"));
    addItem(c, *c.rotateMenu, "rotate180Menu", QStringLiteral("180度"));
    addItem(c, *c.rotateMenu, "RotateInputMenu", QStringLiteral("角度指定"));
    c.rotateMenu->addSeparator();
    // This key differs only in its capital from the tool bar's "rotate"; the two are kept in
    // separate maps.
    addItem(c, *c.rotateMenu, "Rotate", QStringLiteral("任意"));
    addItem(c, *edit, "ReverseMenu", QStringLiteral("反転"));
    addItem(c, *edit, "DeleteMenu", QStringLiteral("削除"));
    edit->addSeparator();
    addItem(c, *edit, "smoothMenu", QStringLiteral("スムーズ設定"));
    addItem(c, *edit, "unSmoothMenu", QStringLiteral("スムーズ解除"));
    edit->addSeparator();
    // A separate action from the SnapGrid tool button: checking one does not by itself check the
    // other.
    addCheckItem(c, *edit, "snapGridMenu", QStringLiteral("グリッドに合わせる"));

    QMenu *disp = c.menuBar->addMenu(QStringLiteral("表示(&V)"));
    disp->setObjectName(QStringLiteral("DispMenu"));
    addItem(c, *disp, "big", QStringLiteral("拡大"));
    addItem(c, *disp, "smoll", QStringLiteral("縮小"));
    addItem(c, *disp, "DispAllMenu", QStringLiteral("全体表示"));

    QMenu *arrange = c.menuBar->addMenu(QStringLiteral("整列(&M)"));
    arrange->setObjectName(QStringLiteral("StandInLineMenu"));
    addItem(c, *arrange, "ArrangeLineMenu", QStringLiteral("直線に並べる"));
    addItem(c, *arrange, "ArrangeArcMenu", QStringLiteral("円弧に並べる"));
    arrange->addSeparator();
    addCheckItem(c, *arrange, "SepareteMenu", QStringLiteral("等間隔に分割"));
    addItem(c, *arrange, "SeparateCountMenu", QStringLiteral("分割数設定"))->setVisible(false);
    c.arcSettingMenu = arrange->addMenu(QStringLiteral("円弧設定"));
    c.arcSettingMenu->setObjectName(QStringLiteral("ArcSettingMenu"));
    c.menuItems.insert(QStringLiteral("ArcSettingMenu"), c.arcSettingMenu->menuAction());
    QAction *centre = addCheckItem(c, *c.arcSettingMenu, "ArcSentorMenu", QStringLiteral("中心点で指定"));
    QAction *radius = addCheckItem(c, *c.arcSettingMenu, "ArcRadiusMenu", QStringLiteral("半径で指定"));
    exclusivePair(window, centre, radius);
    // Matches the side panel, where the first option button starts checked; nothing here ties the
    // two together afterwards.
    centre->setChecked(true);
    c.arcSettingMenu->addSeparator();
    QAction *right = addCheckItem(c, *c.arcSettingMenu, "R_RoundMenu", QStringLiteral("時計周り"));
    QAction *left = addCheckItem(c, *c.arcSettingMenu, "L_RoundMenu", QStringLiteral("反時計周り"));
    exclusivePair(window, right, left);
    right->setChecked(true);

    QMenu *option = c.menuBar->addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
    option->setObjectName(QStringLiteral("optionMenu"));
    addItem(c, *option, "GridIntervalMenu", QStringLiteral("グリッド間隔"));
}

// One row per tool button, in the order shown on the bar. The key names the action, the tip is
// UTF-8 text, and the picture is a file name without folder or extension.
struct ToolButtonFace {
    const char *key, *toolTip, *picture;
    bool sticky;    ///< stays pressed or released
    bool separator; ///< a separator follows it
};

constexpr ToolButtonFace ToolButtonFaces[] = {
    {"Undo", "戻す", "undo", false, false},
    {"AddMode", "追加モード", "addmode", true, false},
    {"SelMode", "選択モード", "selmode", true, false},
    {"AllSelect", "全て選択", "allselect", false, false},
    {"UnAllSelect", "全て選択解除", "unallselect", false, true},
    {"mirrorCopy", "鏡面コピー", "mirrorcopy", false, false},
    {"MultiMove", "移動", "multimove", false, false},
    {"rotate", "回転", "rotate", false, false},
    {"Reverse", "反転", "reverse", false, false},
    {"Delete", "削除", "delete", false, true},
    {"SmoothOn", "スムーズ設定", "smoothon", false, false},
    {"SmoothOff", "スムーズ解除", "smoothoff", false, true},
    {"SnapGrid", "グリッドに合わせる", "snapgrid", true, true},
    {"Magni", "拡大", "magni", false, false},
    {"Reduce", "縮小", "reduce", false, false},
    {"ViewAll", "全体表示", "viewall", false, true},
    {"ArrangeLine", "直線に並べる", "arrangeline", false, false},
    {"ArrangeArc", "円弧に並べる", "arrangearc", false, false},
};
// Compares only the number of entries, so a row added or removed here needs the same change in
// SectionToolKeys, and a key that is spelled differently still compiles.
static_assert(std::size(ToolButtonFaces) == SectionToolKeys.size());

// Turns each row of ToolButtonFaces into an action of the bar, filed under its key in toolButtons.
// AddMode and SelMode are checkable but get no exclusive group, unlike their menu items, so
// pressing one does not by itself release the other.
void buildToolBar(SectionEditorControls &c, QDialog &window, const AssetLocator &assets)
{
    c.toolBar = new QToolBar(&window);
    c.toolBar->setObjectName(QStringLiteral("Toolbar1"));
    c.toolBar->setIconSize(QSize(16, 16));
    c.toolBar->setMovable(false);
    c.toolBar->setFloatable(false);
    for (const ToolButtonFace &f : ToolButtonFaces) {
        // The row with the picture "undo" asks for bitmap/section/undo.png, at the same size as
        // the bar's icons.
        const QImage picture = assets.image(QStringLiteral("bitmap/section/%1.png").arg(QLatin1String(f.picture)),
                                            QSize(16, 16));
        // The tips are Japanese and need fromUtf8; QLatin1String would garble them, and is used
        // for the plain keys only.
        QAction *a = c.toolBar->addAction(QIcon(QPixmap::fromImage(picture)), QString::fromUtf8(f.toolTip));
        a->setObjectName(QLatin1String(f.key));
        a->setToolTip(QString::fromUtf8(f.toolTip));
        a->setCheckable(f.sticky);
        c.toolButtons.insert(QLatin1String(f.key), a);
        if (f.separator)
            c.toolBar->addSeparator();
    }
}

// Inside a QDialog a push button is auto-default unless told otherwise, and Enter in a text box
// would then click it. Both flags are cleared so that Enter stays free for other uses, such as
// confirming a pick.
QPushButton *commandButton(QWidget &panel, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, &panel);
    b->setObjectName(QLatin1String(name));
    // No button of the window is its default button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLineEdit *textBox(QWidget &panel, const QString &name, const QString &text = {})
{
    auto *e = new QLineEdit(text, &panel);
    e->setObjectName(name);
    return e;
}

// Builds the column of controls from top to bottom and stores each in c. The panel has no parent
// until PictureArea adopts it; its children belong to it from the start.
QWidget *buildSidePanel(SectionEditorControls &c)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Picture1"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    c.okButton = commandButton(*panel, "OKCmd", QStringLiteral("OK"));
    c.previewButton = commandButton(*panel, "PreviewCmd", QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
    c.restoreButton = commandButton(*panel, "RestoreCmd", QStringLiteral("元に戻す"));
    c.cancelButton = commandButton(*panel, "CancelCmd", QStringLiteral("ｷｬﾝｾﾙ"));
    for (QPushButton *b : {c.okButton, c.previewButton, c.restoreButton, c.cancelButton})
        layout->addWidget(b);
    layout->addSpacing(8);

    auto *points = new QGridLayout;
    const char *labels[] = {"点", "Ｘ", "Ｙ"};
    // Labels count from 1 and boxes from 0: Label1 stands beside PointText0, which is
    // c.pointText[0].
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QString::fromUtf8(labels[i]), panel);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        c.pointText[std::size_t(i)] = textBox(*panel, QStringLiteral("PointText%1").arg(i));
        c.pointText[std::size_t(i)]->setMaximumWidth(80);
        points->addWidget(label, i, 0);
        points->addWidget(c.pointText[std::size_t(i)], i, 1);
    }
    layout->addLayout(points);
    layout->addSpacing(8);

    c.sepChk = new QCheckBox(QStringLiteral("等間隔に分割"), panel);
    c.sepChk->setObjectName(QStringLiteral("SepChk"));
    layout->addWidget(c.sepChk);
    auto *count = new QGridLayout;
    auto *label4 = new QLabel(QStringLiteral("分割数"), panel);
    label4->setObjectName(QStringLiteral("Label4"));
    // This text and the "0.5" of R_Text equal the defaults in ArrangeChoices; change them
    // together.
    c.sepCnt = textBox(*panel, QStringLiteral("SepCnt"), QStringLiteral("5"));
    c.sepCnt->setMaximumWidth(80);
    count->addWidget(label4, 0, 0);
    count->addWidget(c.sepCnt, 0, 1);
    layout->addLayout(count);
    layout->addSpacing(8);

    auto *options = new QButtonGroup(panel);
    const char *optionCaptions[] = {"中心", "半径"};
    for (int i = 0; i < 2; ++i) {
        c.option1[std::size_t(i)] = new QRadioButton(QString::fromUtf8(optionCaptions[i]), panel);
        c.option1[std::size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The button's id in the group equals its index in option1: 0 for the centre, 1 for the
        // radius.
        options->addButton(c.option1[std::size_t(i)], i);
        layout->addWidget(c.option1[std::size_t(i)]);
    }
    c.option1[0]->setChecked(true);
    c.rText = textBox(*panel, QStringLiteral("R_Text"), QStringLiteral("0.5"));
    c.rText->setMaximumWidth(80);
    layout->addWidget(c.rText);
    layout->addSpacing(8);

    c.slider = new QSlider(Qt::Horizontal, panel);
    c.slider->setObjectName(QStringLiteral("Slider1"));
    c.slider->setRange(1, 10);
    c.slider->setValue(1);
    c.slider->setSingleStep(1);
    c.slider->setPageStep(5);
    c.slider->setTickInterval(1);
    c.slider->setTickPosition(QSlider::TicksBelow);
    layout->addWidget(c.slider);
    // Takes up the spare height, since the panel is as tall as the whole area; without it the
    // controls would spread apart.
    layout->addStretch(1);
    return panel;
}

} // namespace

// Puts the whole window together and returns the pointers by value. The picture becomes a child of
// the new area, so it must be allocated with new or destroyed before the window.
SectionEditorControls buildSectionEditorControls(QDialog &window, QWidget &picture, const AssetLocator &assets)
{
    SectionEditorControls c;
    buildMenus(c, window);
    buildToolBar(c, window, assets);

    // Created without a parent, as is the side panel; the PictureArea constructor adopts them, so
    // it has to come after all three.
    c.hScroll = new QScrollBar(Qt::Horizontal);
    c.hScroll->setObjectName(QStringLiteral("HScroll1"));
    c.vScroll = new QScrollBar(Qt::Vertical);
    c.vScroll->setObjectName(QStringLiteral("VScroll1"));
    c.sidePanel = buildSidePanel(c);
    c.pictureArea = new PictureArea(picture, *c.hScroll, *c.vScroll, *c.sidePanel, &window);

    c.statusBar = new QStatusBar(&window);
    c.statusBar->setObjectName(QStringLiteral("StatusBar1"));
    c.statusBar->setSizeGripEnabled(true);
    c.message = new QLabel(c.statusBar);
    c.message->setObjectName(QStringLiteral("Message"));
    // The stretch lets the message use the full width of the status bar.
    c.statusBar->addWidget(c.message, 1);

    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A QDialog has no place of its own for a menu bar, so the layout holds it above its other
    // rows.
    layout->setMenuBar(c.menuBar);
    layout->addWidget(c.toolBar);
    // The only row with a stretch factor, so extra height goes to the picture area, as its
    // squaring relies on.
    layout->addWidget(c.pictureArea, 1);
    layout->addWidget(c.statusBar);
    return c;
}

} // namespace sora
