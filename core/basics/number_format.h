#pragma once
// Numbers written into text boxes, messages and status texts with the
// program's number patterns ("0", "####0.0", "0.0######", "####0.000"), and
// the test of what a user's text counts as a number.

#include <QString>

namespace sora {

/// `value` written with `pattern`: "0" digits are always written, "#" digits
/// only when needed; one "." separates the integer and the decimal places;
/// the value is rounded half away from zero to the pattern's decimal places,
/// and decimals beyond the "0" places are written only when not zero. Text
/// before the first and after the last placeholder is copied ("0.0m").
/// An integer part that the pattern's "#" and "0" cannot hold is written in
/// full. A negative value that rounds to zero is written without a sign.
QString FormatNumber(double value, const QString &pattern);

/// The decimal places a number pattern such as "####0.00" writes.
int PatternDecimals(const QString &pattern);

/// True when the whole text is a number: optional blanks, an optional sign,
/// digits with at most one decimal point (at least one digit in all), an
/// optional exponent ("1e3", "2.5E-2"), optional blanks.
bool IsNumericText(const QString &text);

/// The value of a text that IsNumericText accepts; a value too large for a
/// double comes back as an infinity of its sign.
double NumericTextValue(const QString &text);

} // namespace sora
