/*
 * Edits a working list of part indices, m_route, that RouteList shows row for row, so a list row
 * is also an index into m_route. load fills both from the engine, the add, delete and clear
 * handlers change both together, and OKCommand_Click writes m_route back. m_loaded is true from
 * load until unload, and outside that span OK and Cancel do nothing. The chooser, the messages and
 * the program are reached through m_s.
 */
#include "actions/route_form.h"

#include "core/basics/message_presenter.h"
#include "parts/parts_list_dialog.h"

#include "qvi.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sora {

namespace {

const QString kAddTitle = QStringLiteral("動作伝播経路の追加");

// A nonzero result from the engine gives an empty name, so callers still get a usable row or
// message showing the index.
QString partName(int part)
{
    QString name;
    if (Qvi_GetPartsName(part, name) != 0)
        name.clear();
    return name;
}

} // namespace

RouteForm::RouteForm(ActionDialogServices services, QWidget *parent) : QDialog(parent), m_s(std::move(services))
{
    setObjectName(QStringLiteral("RouteForm"));
    setWindowTitle(caption());
    setWindowModality(Qt::WindowModal);
    auto *top = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("ダブルクリック時に動作が伝播するパーツ"), this);
    top->addWidget(Label1);
    auto *row = new QHBoxLayout;
    RouteList = new QListWidget(this);
    RouteList->setObjectName(QStringLiteral("RouteList"));
    row->addWidget(RouteList, 1);
    auto *buttons = new QVBoxLayout;
    AddCommand = new QPushButton(QStringLiteral("追加(&A)..."), this);
    DelCommand = new QPushButton(QStringLiteral("削除(&D)"), this);
    ClearCommand = new QPushButton(QStringLiteral("クリア(&C)"), this);
    OKCommand = new QPushButton(QStringLiteral("OK"), this);
    CancelCommand = new QPushButton(QStringLiteral("キャンセル"), this);
    // Without auto-default, Enter in the dialog does not press whichever button happens to have
    // the focus.
    for (QPushButton *b : {AddCommand, DelCommand, ClearCommand}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    for (QPushButton *b : {OKCommand, CancelCommand}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    row->addLayout(buttons);
    top->addLayout(row);

    connect(AddCommand, &QPushButton::clicked, this, [this] { AddCommand_Click(); });
    connect(DelCommand, &QPushButton::clicked, this, [this] { DelCommand_Click(); });
    connect(ClearCommand, &QPushButton::clicked, this, [this] { ClearCommand_Click(); });
    connect(OKCommand, &QPushButton::clicked, this, [this] { OKCommand_Click(); });
    connect(CancelCommand, &QPushButton::clicked, this, [this] { CancelCommand_Click(); });
    // This only ever enables the button. Row -1, reported when the list loses its current row, is
    // ignored, so the code that empties the list has to disable Delete itself.
    connect(RouteList, &QListWidget::currentRowChanged, this, [this](int current) {
        if (current >= 0)
            DelCommand->setEnabled(true);
    });
    // The dialog sees the keys before its controls.
    for (QWidget *w : {static_cast<QWidget *>(RouteList), static_cast<QWidget *>(AddCommand),
                       static_cast<QWidget *>(DelCommand), static_cast<QWidget *>(ClearCommand),
                       static_cast<QWidget *>(OKCommand), static_cast<QWidget *>(CancelCommand)})
        w->installEventFilter(this);
}

RouteForm::~RouteForm() = default;

QString RouteForm::rowText(int part) { return partsListLine(part, partName(part)); }

bool RouteForm::load()
{
    // Both checks come before any member changes, so a refused load leaves the previous state as
    // it was. A negative route count is refused too, while 0 opens an empty list.
    const int part = m_s.state.g_SelectedParts;
    if (part < 0 || Qvi_GetActionRouteNum(part) < 0)
        return false;
    // The part is fixed here, so OK writes to it even if the selection changes while the dialog is
    // open.
    m_part = part;
    m_loaded = true;
    // Paired with the call in unload, which passes -1 under the same condition.
    if (m_s.program().partsWindowShown())
        m_s.program().setPartsWindowPos(-2);
    m_route.clear();
    RouteList->clear();
    // Both buttons start disabled. append enables Clear again with the first entry, and Delete
    // waits for a current row.
    DelCommand->setEnabled(false);
    ClearCommand->setEnabled(false);
    const int count = Qvi_GetActionRouteNum(part);
    for (int i = 0; i < count; ++i)
        append(Qvi_GetActionRoute(part, i));
    show();
    return true;
}

// Adds to the vector and the widget in one step to keep their rows aligned. It checks nothing:
// duplicates and loops are tested in AddCommand_Click before the call.
void RouteForm::append(int routePart)
{
    m_route.push_back(routePart);
    RouteList->addItem(rowText(routePart));
    ClearCommand->setEnabled(true);
}

void RouteForm::warn(const QString &text)
{
    m_s.messages.show(kAddTitle, text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
}

void RouteForm::AddCommand_Click()
{
    // An unconnected chooser counts as cancelled.
    const int chosen = m_s.selectPartsIndex ? m_s.selectPartsIndex(this) : -1;
    if (chosen < 0)
        return;
    QString name = partName(chosen);
    const QString index = QString::number(chosen);
    if (std::find(m_route.begin(), m_route.end(), chosen) != m_route.end()) {
        warn(QStringLiteral("パーツ") + index + QStringLiteral("(") + name + QStringLiteral(")は、すでに登録されています。"));
        return;
    }
    // Catches a route that would close a circle: while part 3 is edited, adding 5 when 5 already
    // leads to 3 would give 3, 5, 3. Only the two parts are passed, so entries still pending in
    // m_route are not part of the question.
    if (Qvi_checkLoopActionRoute(m_part, chosen) != 0) {
        // The name is cut at its first NUL so that nothing behind it gets into the middle of the
        // message.
        if (const qsizetype nul = name.indexOf(QChar(0)); nul >= 0)
            name.truncate(nul);
        warn(QStringLiteral("パーツ") + index + QStringLiteral("(") + name + QStringLiteral(")は、\n")
             + QStringLiteral("動作の伝播がループするので登録できません。"));
        return;
    }
    append(chosen);
}

void RouteForm::DelCommand_Click()
{
    const int row = RouteList->currentRow();
    if (row < 0 || row >= int(m_route.size()))
        return;
    m_route.erase(m_route.begin() + row);
    // takeItem removes the row but hands ownership to the caller, so the item must be deleted
    // here.
    delete RouteList->takeItem(row);
    if (m_route.empty()) {
        DelCommand->setEnabled(false);
        ClearCommand->setEnabled(false);
        return;
    }
    // The selection stays at the same position, or moves to the new last row. Deleting row 2 of
    // three leaves two entries, and min(2, 1) selects row 1; deleting row 0 selects the entry that
    // moved up.
    RouteList->setCurrentRow(std::min(row, int(m_route.size()) - 1));
    DelCommand->setEnabled(true);
}

void RouteForm::ClearCommand_Click()
{
    const MessagePresenter::Answer answer =
        m_s.messages.show(QStringLiteral("動作伝播経路のクリア"),
                          QStringLiteral("動作伝播経路を全て削除します。\nよろしいですか。"),
                          MessagePresenter::Icon::Warning, MessagePresenter::Buttons::YesNo);
    if (answer != MessagePresenter::Answer::Yes)
        return;
    m_route.clear();
    RouteList->clear();
    DelCommand->setEnabled(false);
    ClearCommand->setEnabled(false);
}

void RouteForm::OKCommand_Click()
{
    if (!m_loaded)
        return;
    // The engine's list is emptied first, so the additions rebuild it in list order and an empty
    // m_route leaves the part without a route.
    Qvi_clearActionRoute(m_part);
    for (int routePart : m_route)
        Qvi_addActionRoute(m_part, routePart);
    unload();
    m_s.program().markDocumentModified();
}

void RouteForm::CancelCommand_Click() { unload(); }

void RouteForm::unload()
{
    // The flag is dropped before hiding and signalling, so a second call, such as a close after
    // OK, returns here and unloaded is emitted once per load.
    if (!m_loaded)
        return;
    m_loaded = false;
    hide();
    if (m_s.program().partsWindowShown())
        m_s.program().setPartsWindowPos(-1);
    emit unloaded();
}

void RouteForm::closeEvent(QCloseEvent *event)
{
    // Closing by the window frame takes the Cancel path, which has no effect if the dialog is
    // already unloaded.
    CancelCommand_Click();
    event->accept();
}

bool RouteForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Combinations with Ctrl or Alt fall through to normal handling, so the Alt mnemonics of
        // the buttons still work.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::ShiftModifier) {
            QPushButton *target = key->key() == Qt::Key_A   ? AddCommand
                                  : key->key() == Qt::Key_D ? DelCommand
                                  : key->key() == Qt::Key_C ? ClearCommand
                                                            : nullptr;
            if (target) {
                // The key only moves the focus; it presses nothing.
                if (target->isEnabled())
                    target->setFocus(Qt::ShortcutFocusReason);
                // The letter is consumed even when its button is disabled, which keeps it from
                // starting the list's own type-to-search.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace sora
