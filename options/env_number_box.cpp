#include "options/env_number_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace sora {

EnvNumberBox::EnvNumberBox(QLineEdit &box, QPushButton &ok, Enter enter, Check check)
    : QObject(&box)
    , m_box(box)
    , m_ok(ok)
    , m_enter(enter)
    , m_check(std::move(check))
{
    m_box.installEventFilter(this);
    // Return in the box and the loss of the focus, when the text changed.
    connect(&m_box, &QLineEdit::editingFinished, this, [this] { checkIfEdited(); });
}

void EnvNumberBox::show(float value, const QString &text)
{
    m_value = value;
    m_shown = text;
    m_box.setText(text);
}

bool EnvNumberBox::edited() const { return m_box.text() != m_shown; }

float EnvNumberBox::check()
{
    if (m_checking) // the range message took the focus from the box
        return m_value;
    m_checking = true;
    m_value = m_check(m_box, m_value);
    m_shown = m_box.text();
    m_checking = false;
    if (m_enter == Enter::ChecksBox)
        m_ok.setDefault(true);
    if (m_accepted)
        m_accepted(m_value);
    return m_value;
}

void EnvNumberBox::checkIfEdited()
{
    if (edited())
        check();
}

bool EnvNumberBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_box || event->type() != QEvent::KeyPress || m_enter != Enter::ChecksBox)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        m_ok.setDefault(false);
        return false;
    }
    if (m_ok.isDefault())
        return false; // the first key: Enter presses OK
    check();
    return true;
}

} // namespace sora
