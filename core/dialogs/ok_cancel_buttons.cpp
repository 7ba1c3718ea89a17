/*
 * Builds push buttons for dialogs, gives each an object name by which it can be found, and places
 * them in the caller's layout.
 */
#include "core/dialogs/ok_cancel_buttons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace sora {

void addOkCancelButtons(QDialog &dialog, QBoxLayout &layout)
{
    // The dialog is the Qt parent and deletes the row with itself; the button box orders the two
    // buttons by role, as the platform's style asks.
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKCmd"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelCmd"));
    // accept() and reject() are virtual: the dialog's own overrides run.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
}

QPushButton *addNamedButton(QWidget *parent, QBoxLayout *layout, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons inside a QDialog are auto-default, so one holding the focus would otherwise
    // take Enter from the default button.
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

} // namespace sora
