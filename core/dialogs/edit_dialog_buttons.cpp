/*
 * Lays out the four buttons as a row or a column and ties each click to one step of the protocol.
 * The other way round, the protocol reports through a listener whether Restore may be used, so the
 * row keeps no state of its own.
 */
#include "core/dialogs/edit_dialog_buttons.h"

#include "core/dialogs/edit_dialog_protocol.h"

#include <QBoxLayout>
#include <QPushButton>

namespace sora {

EditDialogButtons::EditDialogButtons(EditDialogProtocol &protocol, QWidget *parent, Qt::Orientation orientation)
    : QWidget(parent)
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_preview(new QPushButton(QStringLiteral("プレビュー(&P)"), this))
    , m_restore(new QPushButton(QStringLiteral("元に戻す(&U)"), this))
    , m_cancel(new QPushButton(QStringLiteral("キャンセル"), this))
{
    QBoxLayout *row = orientation == Qt::Horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(this))
                                                    : static_cast<QBoxLayout *>(new QVBoxLayout(this));
    row->setContentsMargins(0, 0, 0, 0);
    // Free space goes before the buttons in a row, which moves them to the right, and after them
    // in a column, which keeps them at the top.
    if (orientation == Qt::Horizontal)
        row->addStretch();
    for (QPushButton *button : {m_ok, m_preview, m_restore, m_cancel}) {
        // Enter in a number box reads that box; it does not end the dialog.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    if (orientation == Qt::Vertical)
        row->addStretch();
    // The listener set below hears only later changes, so the present state is fetched here.
    m_restore->setEnabled(protocol.restoreEnabled());
    connect(m_ok, &QPushButton::clicked, this, [&protocol] { protocol.ok(); });
    connect(m_preview, &QPushButton::clicked, this, [&protocol] { protocol.preview(); });
    connect(m_restore, &QPushButton::clicked, this, [&protocol] { protocol.restore(); });
    connect(m_cancel, &QPushButton::clicked, this, [&protocol] { protocol.cancel(); });
    // The protocol keeps one listener, so this replaces one set earlier.
    protocol.setRestoreEnabledListener([restore = m_restore](bool enabled) { restore->setEnabled(enabled); });
}

} // namespace sora
