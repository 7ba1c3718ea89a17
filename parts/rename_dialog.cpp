/*
 * Edits one name in a modal dialog and keeps the outcome as text in a hidden label, which
 * confirmed compares with "1". nameRefused holds the rule for blank names; updateOk uses it to
 * grey the button and accept uses it to stay open.
 */
#include "parts/rename_dialog.h"

#include "core/dialogs/ok_cancel_buttons.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace sora {

Lev_NameEditForm::Lev_NameEditForm(const QString &name, QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("名前の編集"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_name = new QLineEdit(name, this);
    m_name->setObjectName(QStringLiteral("NameText"));
    m_name->setMinimumWidth(240);
    m_name->installEventFilter(this);
    layout->addWidget(m_name);
    // Starts at "0", so confirmed is false until accept has succeeded.
    m_result = new QLabel(QStringLiteral("0"), this);
    m_result->setObjectName(QStringLiteral("TmpLabel"));
    m_result->hide();
    addOkCancelButtons(*this, *layout);
    QObject::connect(m_name, &QLineEdit::textChanged, this, [this] { updateOk(); });
}

bool Lev_NameEditForm::confirmed() const { return m_result->text() == QLatin1String("1"); }

void Lev_NameEditForm::setNameRequired(bool required)
{
    m_nameRequired = required;
    // The name already in the field may be blank, so the button is updated without waiting for an
    // edit.
    updateOk();
}

// Trimming serves the test only; blanks around an accepted name stay in the field.
bool Lev_NameEditForm::nameRefused() const { return m_nameRequired && m_name->text().trimmed().isEmpty(); }

void Lev_NameEditForm::updateOk()
{
    // The button is found by object name; if there is none, the check in accept still holds.
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("OKCmd")))
        ok->setEnabled(!nameRefused());
}

void Lev_NameEditForm::accept()
{
    if (nameRefused()) {
        m_name->setFocus();
        return;
    }
    m_result->setText(QStringLiteral("1"));
    QDialog::accept();
}

void Lev_NameEditForm::reject()
{
    m_result->setText(QStringLiteral("0"));
    QDialog::reject();
}

// The event is only watched and still reaches the field. With m_name as the timer's context, the
// call is dropped if the field is destroyed first.
bool Lev_NameEditForm::eventFilter(QObject *watched, QEvent *event)
{
    // Selected after the focus change has placed the cursor.
    if (watched == m_name && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_name, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

} // namespace sora
