/*
 * Turns a range check on a line edit into a working number. The constructor hooks two calls into
 * the check: one hands it the current working value to fall back on, the other takes each accepted
 * value. Key presses only move the default-button state of OK, which decides what Enter does.
 */
#include "options/env_number_box.h"

#include "core/basics/range_limited_input.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace sora {

EnvNumberBox::EnvNumberBox(RangeLimitedInput &check, QPushButton &ok, Enter enter)
    : QObject(&check.box())
    , m_check(check)
    , m_ok(ok)
    , m_enter(enter)
{
    box().installEventFilter(this);
    // Return in the box and the loss of the focus check it when the text changed.
    m_check.setChecks(RangeLimitedInput::Checks::ChangedText);
    m_check.setFallback([this] { return double(m_value); });
    m_check.setAccepted([this](double value) {
        // Stored before m_accepted runs, so a callback that reads value() sees the new number.
        m_value = float(value);
        if (m_enter == Enter::ChecksBox)
            m_ok.setDefault(true);
        if (m_accepted)
            m_accepted(m_value);
    });
}

QLineEdit &EnvNumberBox::box() const { return m_check.box(); }

void EnvNumberBox::show(float value, const QString &text)
{
    m_value = value;
    m_check.show(text);
}

bool EnvNumberBox::edited() const { return m_check.edited(); }

float EnvNumberBox::check()
{
    m_check.finishEditing(RangeLimitedInput::Checks::AnyText);
    return m_value;
}

void EnvNumberBox::checkIfEdited() { m_check.finishEditing(); }

bool EnvNumberBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &box() || event->type() != QEvent::KeyPress || m_enter != Enter::ChecksBox)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        // Typing 5 and then Enter: the 5 clears the default, so Enter runs check() and goes no
        // further.
        m_ok.setDefault(false);
        return false;
    }
    if (m_ok.isDefault())
        return false; // the first key: Enter presses OK
    check();
    return true;
}

} // namespace sora
