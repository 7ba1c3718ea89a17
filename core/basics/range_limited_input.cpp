#include "core/basics/range_limited_input.h"

#include "core/basics/message_presenter.h"
#include "core/basics/number_format.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <array>
#include <charconv>
#include <cmath>

namespace sora {

namespace {

/// Passes the messages on and notes that one was shown.
class NotingMessages : public MessagePresenter {
public:
    explicit NotingMessages(MessagePresenter &inner) : m_inner(inner) {}
    Answer show(const QString &title, const QString &text, Icon icon, Buttons buttons) override
    {
        shown = true;
        return m_inner.show(title, text, icon, buttons);
    }
    bool shown = false;

private:
    MessagePresenter &m_inner;
};

/// How long after a range message the window manager's choice of the window
/// with the focus is corrected: long enough for it to act on the closed
/// message, short enough never to take the focus from a window the user
/// chose afterwards.
constexpr int kFocusFallbackMs = 1000;

/// The range message about `box`. The message takes the focus, and once it
/// is gone the window manager may hand the focus to any window of the
/// program (the main window rather than a tool window of it): it comes back
/// to the box that was checked, so that the next key (Enter for OK, Esc for
/// Cancel) is for the box's own window.
void showRangeMessage(MessagePresenter &messages, QLineEdit &box, const QString &minimum, const QString &maximum)
{
    const QPointer<QLineEdit> checked(&box);
    messages.show(RangeMessageTitle(), RangeMessageText(minimum, maximum), MessagePresenter::Icon::Warning,
                  MessagePresenter::Buttons::Ok);
    if (!checked || !checked->isVisible())
        return;
    checked->setFocus(Qt::OtherFocusReason);
    QWindow *own = checked->window()->windowHandle();
    if (!own)
        return;
    own->requestActivate();
    // The window manager's own choice comes a moment later.
    auto *watch = new QObject(checked);
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, watch, [watch, own](QWindow *now) {
        if (!now || now == own || QGuiApplication::modalWindow())
            return; // gone to the box's window, or to the next message
        own->requestActivate();
        watch->deleteLater();
    });
    QTimer::singleShot(kFocusFallbackMs, watch, [watch] { watch->deleteLater(); });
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
    // The limits are single precision: a limit such as -130652.4 is written
    // as that Single reads, not with the digits its exact binary value has
    // in double precision (-130652.3984375).
    const float single = float(limit);
    if (single == std::trunc(single))
        return FormatNumber(single, QStringLiteral("0"));
    std::array<char, 32> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), single);
    double shortest = single;
    if (error == std::errc())
        std::from_chars(digits.data(), end, shortest);
    return FormatNumber(shortest, QStringLiteral("0.0######"));
}

int CheckIntRange(QLineEdit &box, int defaultValue, int minimum, int maximum, MessagePresenter &messages)
{
    const QString text = box.text();
    if (!IsNumericText(text)) {
        showRangeMessage(messages, box, QString::number(minimum), QString::number(maximum));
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
        showRangeMessage(messages, box, QString::number(minimum), QString::number(maximum));
        result = minimum;
    } else if (result > maximum) {
        showRangeMessage(messages, box, QString::number(minimum), QString::number(maximum));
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
        showRangeMessage(messages, box, minimumText, maximumText);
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
            showRangeMessage(messages, box, minimumText, maximumText);
            value = maximum;
        }
    } else {
        if (zeroEntry && minimum <= 1 && 1 <= maximum)
            return 1;
        showRangeMessage(messages, box, minimumText, maximumText);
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
    , m_shown(box.text())
{
    connect(&box, &QLineEdit::editingFinished, this, [this] {
        if (m_finish == Finish::ReturnOrLeaving)
            finishEditing();
    });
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

void RangeLimitedInput::setFinish(Finish finish)
{
    const auto onLeaving = [](Finish f) { return f == Finish::Leaving || f == Finish::LeavingWithinWindow; };
    if (!onLeaving(m_finish) && onLeaving(finish))
        m_box.installEventFilter(this);
    else if (onLeaving(m_finish) && !onLeaving(finish))
        m_box.removeEventFilter(this);
    m_finish = finish;
}

void RangeLimitedInput::show(const QString &text)
{
    m_box.setText(text);
    m_shown = text;
}

bool RangeLimitedInput::edited() const { return m_box.text() != m_shown; }

double RangeLimitedInput::check()
{
    const double fallback = m_fallback ? m_fallback() : m_default;
    if (m_limits) {
        Limits limits = m_limits();
        m_minimum = limits.minimum;
        m_maximum = limits.maximum;
        m_format = std::move(limits.format);
    }
    NotingMessages messages(m_messages);
    const double value =
        m_isInteger ? CheckIntRange(m_box, int(fallback), int(m_minimum), int(m_maximum), messages)
                    : CheckRealRange(m_box, float(fallback), float(m_minimum), float(m_maximum), m_format, messages);
    m_warned = messages.shown;
    m_shown = m_box.text();
    return value;
}

void RangeLimitedInput::finishEditing(Checks checks)
{
    // The message box takes the focus from the box, which finishes the
    // editing a second time: that one is the same check, not a new entry.
    if (m_checking || (m_applies && !m_applies()) || (checks == Checks::TypedText && !m_box.isModified())
        || (checks == Checks::ChangedText && !edited()))
        return;
    // What `accepted` does is part of the same edit: a message of its own
    // that takes the focus finishes nothing either.
    m_checking = true;
    const double value = check();
    m_box.setModified(false);
    if (m_accepted)
        m_accepted(value);
    m_checking = false;
}

bool RangeLimitedInput::eventFilter(QObject *watched, QEvent *event)
{
    // A box being destroyed loses the focus too (and is a QLineEdit no
    // longer by then): that is no leaving, and its dialog may be gone.
    if (watched == &m_box && event->type() == QEvent::FocusOut && qobject_cast<QLineEdit *>(watched)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (m_finish == Finish::Leaving
            || (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason))
            finishEditing();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sora
