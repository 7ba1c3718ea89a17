#include "core/basics/range_limited_input.h"

#include "core/basics/message_presenter.h"
#include "core/basics/number_format.h"

#include <QLineEdit>

#include <cmath>

namespace sora {

namespace {

void showRangeMessage(MessagePresenter &messages, const QString &minimum, const QString &maximum)
{
    messages.show(RangeMessageTitle(), RangeMessageText(minimum, maximum), MessagePresenter::Icon::Warning,
                  MessagePresenter::Buttons::Ok);
}

/// Characters before the first "." (the whole text when there is none).
qsizetype charactersBeforePoint(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? text.size() : point;
}

} // namespace

QString RangeMessageTitle() { return QStringLiteral("入力値範囲オーバー"); }

QString RangeMessageText(const QString &minimum, const QString &maximum)
{
    return QStringLiteral("入力値は ") + minimum + QStringLiteral("～") + maximum
           + QStringLiteral(" の範囲で指定してください");
}

QString RangeLimitText(double limit)
{
    if (limit == std::trunc(limit))
        return FormatNumber(limit, QStringLiteral("0"));
    return FormatNumber(limit, QStringLiteral("0.0######"));
}

int CheckIntRange(QLineEdit &box, int defaultValue, int minimum, int maximum, MessagePresenter &messages)
{
    const QString text = box.text();
    if (!IsNumericText(text)) {
        showRangeMessage(messages, QString::number(minimum), QString::number(maximum));
        box.setText(QString::number(defaultValue));
        return defaultValue;
    }
    const double value = NumericTextValue(text);
    // Beyond +-10^9 the value only counts as too large or too small.
    qint64 result;
    if (value >= 1e9)
        result = qint64(maximum) + 1;
    else if (value <= -1e9)
        result = qint64(minimum) - 1;
    else
        result = qint64(std::nearbyint(value));
    if (result < minimum) {
        showRangeMessage(messages, QString::number(minimum), QString::number(maximum));
        result = minimum;
    } else if (result > maximum) {
        showRangeMessage(messages, QString::number(minimum), QString::number(maximum));
        result = maximum;
    }
    box.setText(QString::number(result));
    return int(result);
}

float CheckRealRange(QLineEdit &box, float defaultValue, float minimum, float maximum, const QString &format,
                     MessagePresenter &messages)
{
    const QString minimumText = RangeLimitText(minimum);
    const QString maximumText = RangeLimitText(maximum);
    const QString text = box.text();
    if (charactersBeforePoint(text) > 10 || !IsNumericText(text)) {
        showRangeMessage(messages, minimumText, maximumText);
        box.setText(FormatNumber(defaultValue, format));
        return defaultValue;
    }
    float value = float(NumericTextValue(text));
    // A zero typed with a minus sign is the number 0 like any other spelling
    // of it, but not the entry 0 that the boxes take as 1.
    const bool zeroEntry = value == 0 && !text.trimmed().startsWith(u'-');
    if (value == 0)
        value = 0;
    if (value >= minimum) {
        if (value > maximum) {
            showRangeMessage(messages, minimumText, maximumText);
            value = maximum;
        }
    } else {
        if (zeroEntry && minimum <= 1 && 1 <= maximum)
            return 1;
        showRangeMessage(messages, minimumText, maximumText);
        value = minimum;
    }
    box.setText(FormatNumber(value, format));
    return value;
}

RangeLimitedInput::RangeLimitedInput(QLineEdit &box, MessagePresenter &messages, Accepted accepted)
    : QObject(&box)
    , m_box(box)
    , m_messages(messages)
    , m_accepted(std::move(accepted))
{
    connect(&box, &QLineEdit::editingFinished, this, &RangeLimitedInput::finishEditing);
}

RangeLimitedInput *RangeLimitedInput::integer(QLineEdit &box, int defaultValue, int minimum, int maximum,
                                              MessagePresenter &messages, Accepted accepted)
{
    auto *input = new RangeLimitedInput(box, messages, std::move(accepted));
    input->m_isInteger = true;
    input->m_default = defaultValue;
    input->m_minimum = minimum;
    input->m_maximum = maximum;
    return input;
}

RangeLimitedInput *RangeLimitedInput::real(QLineEdit &box, float defaultValue, float minimum, float maximum,
                                           const QString &format, MessagePresenter &messages, Accepted accepted)
{
    auto *input = new RangeLimitedInput(box, messages, std::move(accepted));
    input->m_isInteger = false;
    input->m_default = defaultValue;
    input->m_minimum = minimum;
    input->m_maximum = maximum;
    input->m_format = format;
    return input;
}

double RangeLimitedInput::check()
{
    if (m_isInteger)
        return CheckIntRange(m_box, int(m_default), int(m_minimum), int(m_maximum), m_messages);
    return CheckRealRange(m_box, float(m_default), float(m_minimum), float(m_maximum), m_format, m_messages);
}

void RangeLimitedInput::finishEditing()
{
    // The message box takes the focus from the box, which finishes the
    // editing a second time: that one is the same check, not a new entry.
    if (m_checking || (m_typedOnly && !m_box.isModified()))
        return;
    m_checking = true;
    const double value = check();
    m_box.setModified(false);
    m_checking = false;
    if (m_accepted)
        m_accepted(value);
}

} // namespace sora
