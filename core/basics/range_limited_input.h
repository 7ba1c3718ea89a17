#pragma once
// Numeric text boxes of the dialogs: the number the user typed is read,
// clamped to the box's range with a warning, written back in a normal form
// and handed on, so a dialog's own code only ever sees a valid number.
//
// CheckIntRange and CheckRealRange run the check once; RangeLimitedInput
// attaches the check to a box so it runs whenever the user finishes editing
// it, once per edit, and is what every number box of the dialogs goes through.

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
/// The limits of a real range as the message writes them, taken as the
/// Singles they are: a whole number without decimals, any other with
/// "0.0######" after the shortest decimal that reads back as that Single.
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
    /// Which edits are checked when the user finishes one.
    enum class Checks {
        AnyText,     ///< whatever the box holds
        TypedText,   ///< only text the user typed (the box is modified)
        ChangedText, ///< only text that differs from the one last shown or checked
    };
    /// When the user has finished editing.
    enum class Finish {
        ReturnOrLeaving, ///< Return in the box, or the box loses the focus
        Leaving,         ///< only the loss of the focus: Return is left to the dialog
        /// the loss of the focus to another control of the window: another
        /// window coming to the front (a message box, a popup) is no leaving
        LeavingWithinWindow,
        /// the dialog's own read of all its boxes, run when any of them is
        /// left, calls check() (or finishEditing()); the box adds no trigger
        ByDialog,
    };

    /// An integer box.
    static RangeLimitedInput *integer(QLineEdit &box, int defaultValue, int minimum, int maximum,
                                      MessagePresenter &messages, Accepted accepted = {});
    /// A real box written with `format`.
    static RangeLimitedInput *real(QLineEdit &box, float defaultValue, float minimum, float maximum,
                                   const QString &format, MessagePresenter &messages, Accepted accepted = {});

    /// Runs the check now (as on OK of the dialog) and returns the accepted value.
    double check();
    /// True when the last check showed the range message (the entry was refused).
    bool warned() const { return m_warned; }
    /// What finishing the edit does (Return, leaving the box): the check once,
    /// then `accepted`. A call while the range message of this box (or one
    /// `accepted` shows) is up is that same edit and does nothing; so is one
    /// that `Checks` passes over.
    void finishEditing() { finishEditing(m_checks); }
    /// The same with `checks` in place of the box's own (Checks::AnyText: a
    /// check the dialog asks for whatever the box holds).
    void finishEditing(Checks checks);
    void setAccepted(Accepted accepted) { m_accepted = std::move(accepted); }
    QLineEdit &box() const { return m_box; }
    /// The value a box that holds no number falls back to.
    void setDefaultValue(double value)
    {
        m_default = value;
        m_fallback = {};
    }
    /// The fallback asked for at each check, for boxes whose fallback is the
    /// value they stand for at the time (which changes elsewhere too).
    void setFallback(std::function<double()> fallback) { m_fallback = std::move(fallback); }
    /// The range and the real box's format (an integer box ignores it).
    struct Limits {
        double minimum, maximum;
        QString format;
    };
    /// Limits asked for at each check, for a range that follows the state of
    /// the dialog (the length unit, the number of points, a shape's reach).
    void setLimitsFrom(std::function<Limits()> limits) { m_limits = std::move(limits); }
    /// Only text the user typed is checked: finishing the edit of a box that
    /// merely shows its value (perhaps rounded) does nothing.
    void setChecksTypedTextOnly(bool typedOnly) { m_checks = typedOnly ? Checks::TypedText : Checks::AnyText; }
    void setChecks(Checks checks) { m_checks = checks; }
    void setFinish(Finish finish);
    /// Finishing the edit checks only while `applies` holds (say, while there
    /// is a record for the value to go to); check() is not bound by it.
    void setAppliesWhen(std::function<bool()> applies) { m_applies = std::move(applies); }
    /// The box shows `text` as its value, not as an edit (Checks::ChangedText).
    void show(const QString &text);
    /// True when the box holds other text than it was last shown or checked with.
    bool edited() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RangeLimitedInput(QLineEdit &box, MessagePresenter &messages, Accepted accepted);

    QLineEdit &m_box;
    MessagePresenter &m_messages;
    Accepted m_accepted;
    bool m_isInteger = true;
    double m_default = 0, m_minimum = 0, m_maximum = 0;
    std::function<double()> m_fallback;
    std::function<bool()> m_applies;
    std::function<Limits()> m_limits;
    QString m_format;
    QString m_shown;
    bool m_checking = false;
    bool m_warned = false;
    Checks m_checks = Checks::AnyText;
    Finish m_finish = Finish::ReturnOrLeaving;
};

} // namespace sora
