/*
 * Turns a title, a text, an icon and a button set into a modal QMessageBox and maps the outcome to
 * an Answer. The box comes from newMessageBox and is deleted inside execMessageBox, so after that
 * call only the result code and the captured answer may be read, not the box or its buttons.
 */
#include "message_presenter.h"

#include "core/basics/message_box_owner.h"

#include <QMessageBox>
#include <QPushButton>

namespace sora {

MessagePresenter::Answer DialogMessagePresenter::show(const QString &title, const QString &text,
                                                      Icon icon, Buttons buttons)
{
    QMessageBox *box = newMessageBox();
    // Filled only for CancelTryContinue, whose buttons are told apart by address; they stay null
    // for the other sets.
    QAbstractButton *tryAgain = nullptr, *carryOn = nullptr;
    box->setWindowTitle(title);
    box->setText(text);
    switch (icon) {
    case Icon::None: box->setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box->setIcon(QMessageBox::Information); break;
    case Icon::Warning: box->setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box->setIcon(QMessageBox::Critical); break;
    case Icon::Question: box->setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
        // No escape button is set here: Qt takes the only button with the No role, so closing the
        // box counts as No.
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(buttons == Buttons::YesNo ? QMessageBox::Yes : QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    case Buttons::RetryCancel:
        box->setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Cancel);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    case Buttons::OkCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    case Buttons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::CancelTryContinue:
        // These buttons carry their own texts and roles instead of standard codes, so Qt's result
        // code cannot name them and the click handler below has to.
        box->setEscapeButton(box->addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole));
        tryAgain = box->addButton(QStringLiteral("再実行(&T)"), QMessageBox::ActionRole);
        carryOn = box->addButton(QStringLiteral("続行(&C)"), QMessageBox::ActionRole);
        // escapeButton() returns a QAbstractButton, while this overload needs a QPushButton.
        box->setDefaultButton(qobject_cast<QPushButton *>(box->escapeButton()));
        break;
    }
    // A box that went with its owner answers as if closed.
    Answer chosen = Answer::Cancel;
    // Capturing `chosen` by reference works because exec() blocks within this function. With `box`
    // as context, the connection ends with the box. The other button sets fire this too, but their
    // answer comes from `r`.
    QObject::connect(box, &QMessageBox::buttonClicked, box, [&chosen, tryAgain, carryOn](QAbstractButton *b) {
        chosen = b == tryAgain ? Answer::TryAgain : b == carryOn ? Answer::Continue : Answer::Cancel;
    });
    const int r = execMessageBox(box);
    switch (buttons) {
    case Buttons::CancelTryContinue: return chosen;
    // Does not look at `r`: closing the box, or losing it with its owner, also answers Ok.
    case Buttons::Ok: return Answer::Ok;
    case Buttons::RetryCancel: return r == QMessageBox::Retry ? Answer::Retry : Answer::Cancel;
    case Buttons::OkCancel: return r == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    case Buttons::YesNoCancel:
        return r == QMessageBox::Yes ? Answer::Yes : r == QMessageBox::No ? Answer::No : Answer::Cancel;
    // Left for YesNo and YesNoDefaultNo; the 0 of a box that went with its owner becomes No.
    default: return r == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
}

} // namespace sora
