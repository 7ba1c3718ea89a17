#pragma once
// A number box of an edit dialog that knows what it was given to show. The
// box shows its value rounded to its format; while the user leaves the text
// as it was shown, the dialog keeps the exact value behind it, so that OK
// and Preview never change an untouched value by the rounding of its text.

#include <QString>

#include <optional>

class QLineEdit;

namespace sora {

class MessagePresenter;

class ShownNumberBox {
public:
    /// `box` must outlive the object; `format` is a FormatNumber pattern.
    ShownNumberBox(QLineEdit &box, QString format);

    /// Shows `value` in the format and remembers the text as shown.
    void show(double value);
    /// True when the text is not the one last shown or accepted.
    bool edited() const;
    /// Nothing while the box is not edited. Otherwise the typed number
    /// through the range check (CheckRealRange with `fallback`, `minimum`,
    /// `maximum`); the box then shows the value taken in its format, and
    /// that text counts as unedited. A read while the box's own range
    /// message is up (the message took the focus) gives nothing.
    std::optional<float> readEdited(float fallback, float minimum, float maximum, MessagePresenter &messages);
    /// As readEdited, and an untouched box whose `current` value lies outside
    /// [minimum, maximum] (a range that other values of the dialog moved) is
    /// checked too: the range message, and the nearer bound taken and shown.
    std::optional<float> readChecked(float current, float minimum, float maximum, MessagePresenter &messages);

    QLineEdit &box() const { return m_box; }

private:
    QLineEdit &m_box;
    QString m_format;
    QString m_shown;
    bool m_checking = false; ///< its range check is running
};

} // namespace sora
