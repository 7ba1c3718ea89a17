/*
 * Puts two line edits into a form and ties each to an integer range check with the same bounds;
 * size() reads the numbers through these checks, not from the text itself.
 */
#include "core/dialogs/pixel_size_boxes.h"

#include "core/basics/range_limited_input.h"

#include <QFormLayout>
#include <QLineEdit>

#include <algorithm>

namespace sora {

PixelSizeBoxes::PixelSizeBoxes(QFormLayout &form, QWidget &owner, QSize start, int minimum, int maximum,
                               const Labels &labels, MessagePresenter &messages)
{
    // The box is first filled with the start as given; only the fallback of its check is clamped.
    // With a start of 5000 and a maximum of 4000 the fallback is 4000.
    m_width = new QLineEdit(QString::number(start.width()), &owner);
    m_width->setObjectName(labels.widthObject);
    m_height = new QLineEdit(QString::number(start.height()), &owner);
    m_height->setObjectName(labels.heightObject);
    form.addRow(labels.width, m_width);
    form.addRow(labels.height, m_height);
    // Text that is no number goes back to the start, kept within the bounds.
    m_widthCheck = RangeLimitedInput::integer(*m_width, std::clamp(start.width(), minimum, maximum), minimum,
                                              maximum, messages);
    m_heightCheck = RangeLimitedInput::integer(*m_height, std::clamp(start.height(), minimum, maximum), minimum,
                                               maximum, messages);
}

QSize PixelSizeBoxes::size() const { return QSize(int(m_widthCheck->check()), int(m_heightCheck->check())); }

} // namespace sora
