#include "core/dialogs/shown_number_box.h"

#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"

#include <QLineEdit>

namespace sora {

ShownNumberBox::ShownNumberBox(QLineEdit &box, QString format) : m_box(box), m_format(std::move(format)) {}

void ShownNumberBox::show(double value)
{
    m_shown = FormatNumber(value, m_format);
    m_box.setText(m_shown);
}

bool ShownNumberBox::edited() const { return m_box.text() != m_shown; }

std::optional<float> ShownNumberBox::readEdited(float fallback, float minimum, float maximum,
                                                MessagePresenter &messages)
{
    // The range message is modal and takes the focus from the box, which
    // finishes its editing again while the first check is still running:
    // that is the same entry, read once.
    if (!edited() || m_checking)
        return std::nullopt;
    m_checking = true;
    const float value = CheckRealRange(m_box, fallback, minimum, maximum, m_format, messages);
    m_checking = false;
    // The box shows the value taken, also where the check took another
    // than the one typed without rewriting the box (a 0 taken as 1).
    show(value);
    return value;
}

std::optional<float> ShownNumberBox::readChecked(float current, float minimum, float maximum,
                                                 MessagePresenter &messages)
{
    if (edited() || (current >= minimum && current <= maximum))
        return readEdited(current, minimum, maximum, messages);
    if (m_checking)
        return std::nullopt;
    m_checking = true;
    const float value = CheckRealRange(m_box, current, minimum, maximum, m_format, messages);
    m_checking = false;
    show(value);
    return value;
}

} // namespace sora
