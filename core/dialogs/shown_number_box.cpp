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
    if (!edited())
        return std::nullopt;
    const float value = CheckRealRange(m_box, fallback, minimum, maximum, m_format, messages);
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
    const float value = CheckRealRange(m_box, current, minimum, maximum, m_format, messages);
    show(value);
    return value;
}

} // namespace sora
