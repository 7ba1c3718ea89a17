#pragma once
// Numeric text boxes of the dialogs: the number the user typed is read,
// clamped to the box's range with a warning, written back in a normal form
// and handed on, so a dialog's own code only ever sees a valid number.
//
// CheckIntRange and CheckRealRange run the check once (on leaving the box,
// or when the dialog is confirmed); RangeLimitedInput attaches the check to
// a box so it runs whenever the user finishes editing it.

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

namespace sora {

class MessagePresenter;

/// Title of the range message: "入力値範囲オーバー".
QString RangeMessageTitle();
/// "入力値は " + minimum + "～" + maximum + " の範囲で指定してください", the
/// limits as given (already formatted).
QString RangeMessageText(const QString &minimum, const QString &maximum);
/// The limits of a real range as the message writes them: a whole number
/// without decimals, any other with "0.0######".
QString RangeLimitText(double limit);

/// Reads the box as an integer in [minimum, maximum] (minimum <= maximum).
/// A number is rounded to the nearest integer (halves to even); one below
/// the minimum or above the maximum is clamped, with the range message; the
/// box then shows the accepted value as a plain integer. Text that is not a
/// number shows the message and puts `defaultValue` in the box. Returns the
/// value in the box.
int CheckIntRange(QLineEdit &box, int defaultValue, int minimum, int maximum, MessagePresenter &messages);

/// Reads the box as a real number in [minimum, maximum] and writes the
/// accepted value back with `format` (FormatNumber patterns such as
/// "####0.0"). Out of range: clamped, with the range message. Not a number,
/// or more than 10 characters before the decimal point: the message and
/// `defaultValue`. A typed 0 below the range returns 1 without a message and
/// leaves the box as typed, where 1 lies within the range (the boxes that
/// use it read 0 as "unchanged"); otherwise 0 is clamped like any other value.
/// A zero with a minus sign ("-0") is the number 0 under the range rule, and
/// a zero taken is always written and returned without a sign.
float CheckRealRange(QLineEdit &box, float defaultValue, float minimum, float maximum, const QString &format,
                     MessagePresenter &messages);

/// A numeric box bound to its range: each time the user finishes editing
/// (Return, or the box loses focus) the check runs once and the accepted
/// value is handed to `accepted`. The box must outlive the object, which is
/// parented to it.
class RangeLimitedInput : public QObject {
    Q_OBJECT
public:
    using Accepted = std::function<void(double value)>;

    /// An integer box.
    static RangeLimitedInput *integer(QLineEdit &box, int defaultValue, int minimum, int maximum,
                                      MessagePresenter &messages, Accepted accepted = {});
    /// A real box written with `format`.
    static RangeLimitedInput *real(QLineEdit &box, float defaultValue, float minimum, float maximum,
                                   const QString &format, MessagePresenter &messages, Accepted accepted = {});

    /// Runs the check now (as on OK of the dialog) and returns the accepted value.
    double check();
    /// What finishing the edit does (Return, leaving the box): the check once,
    /// then `accepted`. A call while the range message of this box is up is
    /// that same edit and does nothing.
    void finishEditing();
    /// The value a box that holds no number falls back to.
    void setDefaultValue(double value) { m_default = value; }
    /// Only text the user typed is checked: finishing the edit of a box that
    /// merely shows its value (perhaps rounded) does nothing.
    void setChecksTypedTextOnly(bool typedOnly) { m_typedOnly = typedOnly; }

private:
    RangeLimitedInput(QLineEdit &box, MessagePresenter &messages, Accepted accepted);

    QLineEdit &m_box;
    MessagePresenter &m_messages;
    Accepted m_accepted;
    bool m_isInteger = true;
    double m_default = 0, m_minimum = 0, m_maximum = 0;
    QString m_format;
    bool m_checking = false;
    bool m_typedOnly = false;
};

} // namespace sora
