/*
 * Asks for the name of a new colour in a small dialog with one text box; the caller reads the name
 * after the dialog closes with OK.
 */
#include "colour_new_form.h"

#include "core/basics/message_presenter.h"
#include "core/dialogs/ok_cancel_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sora {

Col_NewForm::Col_NewForm(MessagePresenter &messages, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_name(new QLineEdit(QStringLiteral("新規色"), this))
{
    setWindowTitle(QStringLiteral("新規作成"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("新規色名："), this));
    row->addWidget(m_name, 1);
    layout->addLayout(row);
    addOkCancelButtons(*this, *layout);
}

QString Col_NewForm::name() const { return m_name->text(); }

// Returning without calling QDialog::accept keeps the dialog open, so the user can type a name
// after the message.
void Col_NewForm::accept()
{
    if (m_name->text().isEmpty()) {
        m_messages.show(QStringLiteral("エラー"), QStringLiteral("新規色名を入力してください"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    }
    QDialog::accept();
}

} // namespace sora
