#pragma once
// A number box of the options dialog. Nothing filters what is typed; the box
// is checked (by its RangeLimitedInput) when it loses the focus and when
// Enter is pressed in it, and the check's result (the typed number, the
// nearer bound, or the last accepted value on a text that is not a number)
// becomes its working value.
//
// A length box keeps Enter for itself once typed in: the first key makes OK
// no longer the default button, so Enter checks the box instead of closing
// the dialog; the check makes OK the default again. A box that lets Enter
// press OK is checked on the way (the focus moves to OK).

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;

namespace sora {

class RangeLimitedInput;

class EnvNumberBox : public QObject {
    Q_OBJECT
public:
    enum class Enter {
        ChecksBox, ///< length boxes
        PressesOk, ///< the auto-save interval and the fog density
    };
    /// `check` is the box's range check (its fallback, its accepted call and
    /// which edits it checks are this object's); `ok` must outlive the
    /// object, which is parented to the box.
    EnvNumberBox(RangeLimitedInput &check, QPushButton &ok, Enter enter);

    /// Called with each value a check takes.
    void setAccepted(std::function<void(float)> accepted) { m_accepted = std::move(accepted); }

    /// Shows `value` as `text` and makes it the working value (no check, no
    /// accepted call): what a loader or a unit switch does.
    void show(float value, const QString &text);
    /// The working value: the last one shown or accepted.
    float value() const { return m_value; }
    /// True when the text differs from the one last shown or accepted.
    bool edited() const;
    /// The check now, the working value restored on a bad entry; answers the value taken.
    float check();
    /// The check, when the text was typed in since it was last checked (OK
    /// reads boxes whose focus-loss check did not run).
    void checkIfEdited();

    QLineEdit &box() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RangeLimitedInput &m_check;
    QPushButton &m_ok;
    Enter m_enter;
    std::function<void(float)> m_accepted;
    float m_value = 0;
};

} // namespace sora
