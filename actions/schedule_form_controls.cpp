/*
 * Builds the schedule editor's menus, tab strip, buttons, status bar and part-action page in a
 * single constructor run, and keeps a plain pointer to each control that other code has to reach.
 * The window and its child widgets own what is made, so the pointers are valid only while the
 * window lives. The order matters where a child needs its parent: the tab pages exist before the
 * action page is filled, and the path page gets just an empty layout. No signal is connected here,
 * and starting values are limited to the captions, the combo entries and the checked frame rate.
 */
#include "actions/schedule_form_controls.h"

#include "actions/action_track.h"
#include "actions/part_action_editor.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sora {

namespace {

// The menu owns the new action, so the returned pointer must not be deleted. The name goes through
// QLatin1String and has to stay plain ASCII, while the caption may hold Japanese text.
QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    return item;
}

// The cap on the width is measured in the box's own font: room for a sign, seven digits, a point
// and four decimals, plus 12 pixels. It limits the size on screen, not the text: a longer entry
// scrolls, and no validator is attached here.
QLineEdit *numberBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-0000000.0000")) + 12);
    return box;
}

} // namespace

// The index is 3 * row + axis, with rows in the order location, rotation, size: RotateText[1] is
// entry 4 and SizeText[2] is entry 8. Code that walks the nine values relies on this order. The
// repeat count box is not among them.
std::array<QLineEdit *, 9> ScheduleFormControls::keyFields() const
{
    return {LocateText[0], LocateText[1], LocateText[2], RotateText[0], RotateText[1],
            RotateText[2], SizeText[0],   SizeText[1],   SizeText[2]};
}

// menuBar() and statusBar() create their bars on first use, so a bare QMainWindow is enough. Run
// it once per window, since a second run would append the menus again and replace the central
// widget.
ScheduleFormControls::ScheduleFormControls(QMainWindow &window)
{
    // ---- menus
    QMenuBar *bar = window.menuBar();
    EditMenu = bar->addMenu(QStringLiteral("編集(&E)"));
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    ViewEditMenu = addItem(EditMenu, "ViewEditMenu", QStringLiteral("編集"), QKeySequence(QStringLiteral("Ctrl+E")));
    // Within this window Ctrl+A means 追加 and Ctrl+S, further down, means ｼﾌﾄ, not select all and
    // save. Giving another enabled action here the same keys would make the shortcut ambiguous,
    // and Qt then triggers neither.
    AddMenu = addItem(EditMenu, "AddMenu", QStringLiteral("追加"), QKeySequence(QStringLiteral("Ctrl+A")));
    CutMenu = addItem(EditMenu, "CutMenu", QStringLiteral("切り取り"), QKeySequence(QStringLiteral("Ctrl+X")));
    CopyMenu = addItem(EditMenu, "CopyMenu", QStringLiteral("ｺﾋﾟｰ"), QKeySequence(QStringLiteral("Ctrl+C")));
    PasteMenu = addItem(EditMenu, "PasteMenu", QStringLiteral("貼り付け"), QKeySequence(QStringLiteral("Ctrl+V")));
    // Del is shown beside the caption only: the tracks and pages decide what Delete does.
    DeleteMenu = addItem(EditMenu, "DeleteMenu", QStringLiteral("削除\tDel"));
    ShiftMenu = addItem(EditMenu, "ShiftMenu", QStringLiteral("ｼﾌﾄ"), QKeySequence(QStringLiteral("Ctrl+S")));
    EditMenu->addSeparator();
    // This is the caption for the path page. The form uses the same item for deleting the action,
    // so the text is not a fixed label to search by.
    DeleteAll = addItem(EditMenu, "DeleteAll", QStringLiteral("軌跡削除"));
    EditMenu->addSeparator();
    ClosePanel = addItem(EditMenu, "ClosePanel", QStringLiteral("設定終了"));

    optionMenu = bar->addMenu(QStringLiteral("設定(&S)"));
    optionMenu->setObjectName(QStringLiteral("optionMenu"));
    FrameMenu = optionMenu->addMenu(QStringLiteral("ﾌﾚｰﾑ"));
    FrameMenu->setObjectName(QStringLiteral("FrameMenu"));
    const QString rates[3] = {QStringLiteral("4ﾌﾚｰﾑ/秒"), QStringLiteral("10ﾌﾚｰﾑ/秒"), QStringLiteral("20ﾌﾚｰﾑ/秒")};
    for (int i = 0; i < 3; ++i) {
        // The index stands for the rate: 0 is 4, 1 is 10 and 2 is 20 frames per second. All three
        // actions share one object name, so tell them apart by their place in the array, not by a
        // lookup by name.
        FPSMenu[size_t(i)] = addItem(FrameMenu, "FPSMenu", rates[i]);
        // No QActionGroup joins the three items, so Qt does not clear the other marks when one is
        // chosen; the code handling the click has to keep them in step.
        FPSMenu[size_t(i)]->setCheckable(true);
    }
    // This mark has to agree with the form's own starting rate of 4 frames per second.
    FPSMenu[0]->setChecked(true);
    optionMenu->addSeparator();
    RouteDisplayMenu = addItem(optionMenu, "RouteDisplayMenu", QStringLiteral("軌跡表示"));
    RouteDisplayMenu->setCheckable(true);
    SyncMenu = addItem(optionMenu, "SyncMenu", QStringLiteral("編集中に画面を更新"));
    // Being checkable does not check an item: this one, the route item and the sound item leave
    // the constructor unchecked, and their state is set from outside.
    SyncMenu->setCheckable(true);
    UpdatePers = addItem(optionMenu, "UpdatePers", QStringLiteral("画面を更新"));
    SoundMenu = addItem(optionMenu, "SoundMenu", QStringLiteral("効果音あり"));
    SoundMenu->setCheckable(true);
    SoundSetMenu = addItem(optionMenu, "SoundSetMenu", QStringLiteral("効果音設定..."));

    // ---- the window's body: tab strip and the button column
    auto *central = new QWidget(&window);
    auto *body = new QHBoxLayout(central);
    ScheduleTab = new QTabWidget(central);
    ScheduleTab->setObjectName(QStringLiteral("ScheduleTab"));
    pathPage = new QWidget(ScheduleTab);
    pathPage->setObjectName(QStringLiteral("PagePicture0"));
    actionPage = new QWidget(ScheduleTab);
    actionPage->setObjectName(QStringLiteral("PagePicture1"));
    // With both tabs present the path page has index 0 and the action page index 1. The form also
    // shows a page alone in the strip, where the action page moves to index 0, so the page pointer
    // identifies a page more reliably than its index.
    ScheduleTab->addTab(pathPage, pathTabCaption());
    ScheduleTab->addTab(actionPage, actionTabCaption());
    body->addWidget(ScheduleTab, 1);

    auto *buttons = new QVBoxLayout;
    OKCmd = new QPushButton(QStringLiteral("OK"), central);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), central);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    PreviewCmd = new QPushButton(QStringLiteral("プレビュー(&P)"), central);
    PreviewCmd->setObjectName(QStringLiteral("PreviewCmd"));
    for (QPushButton *b : {OKCmd, CancelCmd, PreviewCmd}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    body->addLayout(buttons);
    window.setCentralWidget(central);

    ScheduleStatus = window.statusBar();
    ScheduleStatus->setObjectName(QStringLiteral("ScheduleStatus"));

    // ---- the part-action page
    auto *page = new QVBoxLayout(actionPage);
    auto *partRow = new QHBoxLayout;
    PartsNameText = new QLabel(actionPage);
    PartsNameText->setObjectName(QStringLiteral("PartsNameText"));
    PartsNameText->setFrameShape(QFrame::StyledPanel);
    PartsNameText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    PartsRefCmd = new QPushButton(QStringLiteral("..."), actionPage);
    PartsRefCmd->setObjectName(QStringLiteral("PartsRefCmd"));
    PartsRefCmd->setAutoDefault(false);
    // Sizing by the text plus 16 pixels keeps the button narrow, where the style's usual minimum
    // width would take room from the part label.
    PartsRefCmd->setFixedWidth(PartsRefCmd->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    partRow->addWidget(PartsNameText, 1);
    partRow->addWidget(PartsRefCmd);
    page->addLayout(partRow);

    // Ruler, track and scroll bar share one column that takes the page's
    // width; the column beside it holds the seconds' unit.
    auto *track = new QGridLayout;
    // Without spacing the ruler, track and scroll bar touch each other, and sharing column 0 gives
    // them the same left edge and width, so that a time on the ruler can stand above its cell.
    track->setHorizontalSpacing(0);
    track->setVerticalSpacing(0);
    ruler = new TimeRuler(actionPage);
    ActionPicture = new ActionTrack(actionPage);
    ActionHScroll = new QScrollBar(Qt::Horizontal, actionPage);
    ActionHScroll->setObjectName(QStringLiteral("ActionHScroll"));
    auto *seconds = new QLabel(QStringLiteral("秒"), actionPage);
    seconds->setContentsMargins(5, 0, 0, 0);
    seconds->setMinimumWidth(seconds->fontMetrics().horizontalAdvance(QStringLiteral("秒")) + 24);
    seconds->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    track->addWidget(ruler, 0, 0);
    track->addWidget(seconds, 0, 1);
    track->addWidget(ActionPicture, 1, 0);
    track->addWidget(ActionHScroll, 2, 0);
    // Only column 0 stretches, so extra width goes to the ruler, track and scroll bar together,
    // while the unit's column stays at its minimum.
    track->setColumnStretch(0, 1);
    page->addLayout(track);

    auto *fields = new QGridLayout;
    const QString captions[3][3] = {
        {QStringLiteral("Ｘ"), QStringLiteral("Ｙ"), QStringLiteral("Ｚ")},
        {QStringLiteral("ＲＸ"), QStringLiteral("ＲＹ"), QStringLiteral("ＲＺ")},
        {QStringLiteral("幅"), QStringLiteral("奥行"), QStringLiteral("高さ")},
    };
    // This table lets one loop fill three separate member arrays. Its rows must keep the same
    // order as the captions and names, or a box would end up under the wrong label.
    std::array<QLineEdit *, 3> *rows[3] = {&LocateText, &RotateText, &SizeText};
    const char *names[3] = {"LocateText", "RotateText", "SizeText"};
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < 3; ++i) {
            auto *caption = new QLabel(captions[r][i], actionPage);
            caption->setObjectName(QStringLiteral("CaptionLabel"));
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QLineEdit *box = numberBox(actionPage, QStringLiteral("%1%2").arg(QLatin1String(names[r])).arg(i));
            (*rows[r])[size_t(i)] = box;
            // Each axis takes two grid columns, caption then box: for i = 2 these are columns 4
            // and 5.
            fields->addWidget(caption, r, 2 * i);
            fields->addWidget(box, r, 2 * i + 1);
        }
    }
    // Column 6 holds no widget. It absorbs the spare width, so the fields stay together at the
    // left.
    fields->setColumnStretch(6, 1);
    page->addLayout(fields);

    auto *settings = new QHBoxLayout;
    ActionTypeCombo = new QComboBox(actionPage);
    ActionTypeCombo->setObjectName(QStringLiteral("ActionTypeCombo"));
    // Types count from 1 but combo entries from 0, so type 2 sits at index 1. The repeat entries
    // below count from 0 and match their index directly.
    for (int type = 1; type <= 3; ++type)
        ActionTypeCombo->addItem(ActionTypeText(type));
    LoopCombo = new QComboBox(actionPage);
    LoopCombo->setObjectName(QStringLiteral("LoopCombo"));
    for (int entry = 0; entry < 3; ++entry)
        LoopCombo->addItem(LoopItemText(entry));
    LoopNumText = numberBox(actionPage, QStringLiteral("LoopNumText"));
    LoopLabel = new QLabel(QStringLiteral("繰返し回数"), actionPage);
    LoopLabel->setObjectName(QStringLiteral("LoopLabel"));
    settings->addWidget(ActionTypeCombo);
    settings->addWidget(LoopCombo);
    settings->addWidget(LoopNumText);
    settings->addWidget(LoopLabel);
    settings->addStretch(1);
    page->addLayout(settings);
    page->addStretch(1);

    // The path page stays empty until the walk-path editing fills it.
    new QVBoxLayout(pathPage);
}

} // namespace sora
