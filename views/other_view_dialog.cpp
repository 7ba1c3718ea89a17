/*
 * Lists registered views and fixed presets together and previews the chosen one by making it the
 * engine's current view. Each row carries one integer: a handle of 0 or more for a registered
 * view, a negative number for a preset. A change of row leads through the list's signal to
 * chooseRow, so OK has only to report the row's code, while Cancel writes back the view that load
 * kept. load must run before the dialog is used, as the constructor leaves the list empty.
 */
#include "views/other_view_dialog.h"

#include "views/fixed_views.h"
#include "core/start/view_requests.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

OtherViewDialog::OtherViewDialog(OtherViewHooks hooks, QWidget *parent)
    : QDialog(parent)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("Viw_OtherForm"));
    setWindowTitle(QStringLiteral("その他の視点"));
    setModal(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ViewNameList"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKCmd"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    // A click or the arrow keys: the chosen entry is previewed at once.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { chooseRow(row); });
    // The first click has already made the row current and previewed it, so a double click only
    // has to confirm.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { ok(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { ok(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancel(); });
}

void OtherViewDialog::load()
{
    // Must come before the list is filled: choosing the first row below already replaces the
    // current view.
    m_kept.readFromEngine(0, 0);
    m_list->clear();
    QString name;
    for (int handle = Qvi_GetViewNameTop(1, name); handle >= 0; handle = Qvi_GetViewNameNext(1, name)) {
        auto *item = new QListWidgetItem(name, m_list);
        item->setData(Qt::UserRole, handle);
    }
    // Counted before the presets are added; otherwise the list would never look empty, and preset
    // 1 would be applied when no view is registered.
    const bool anyView = m_list->count() > 0;
    for (int preset = 1; preset <= ListedFixedViews; ++preset) {
        auto *item = new QListWidgetItem(FixedViewText(preset), m_list);
        // Preset 4 is stored as -4, which cannot collide with a handle.
        item->setData(Qt::UserRole, -preset);
    }
    if (anyView)
        m_list->setCurrentRow(0);
    if (m_hooks.program().partsWindowShown())
        m_hooks.program().setPartsWindowPos(-2);
}

int OtherViewDialog::rowCode(int row) const
{
    const QListWidgetItem *item = m_list->item(row);
    // 0 is also a possible handle, so callers check the row before they trust the code.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void OtherViewDialog::chooseRow(int row)
{
    if (row < 0 || row >= m_list->count())
        return;
    // setCurrentRow emits the signal that calls this method again with the row now current.
    // Returning afterwards keeps the preview from being applied twice.
    if (m_list->currentRow() != row) {
        m_list->setCurrentRow(row); // previews it through the list's signal
        return;
    }
    const int code = rowCode(row);
    if (code < 0) {
        m_hooks.program().views().Mai_FixedViewChange(-code);
    } else {
        ApplyRegisteredView(code);
    }
    if (m_hooks.refreshPerspective)
        m_hooks.refreshPerspective();
}

void OtherViewDialog::ok()
{
    // The list entry is found by its code: view handles need not follow
    // their places in the store once a view was deleted.
    const int row = m_list->currentRow();
    // The view itself is not written again, because the preview already made it current.
    if (row >= 0)
        m_hooks.program().views().selectViewListCode(rowCode(row));
    done(QDialog::Accepted);
}

void OtherViewDialog::cancel()
{
    ViewPose pose = m_kept;
    pose.name = CurrentViewName();
    pose.writeToEngine(0, 0);
    if (m_hooks.refreshPerspective)
        m_hooks.refreshPerspective();
    done(QDialog::Rejected);
}

// OK and Cancel pass through here as well, so the parts window gets its position back in one place
// for every way of closing.
void OtherViewDialog::done(int result)
{
    // The close box and Esc end here too, keeping the view shown.
    if (m_hooks.program().partsWindowShown())
        m_hooks.program().setPartsWindowPos(-1);
    QDialog::done(result);
}

} // namespace sora
