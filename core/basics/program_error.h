#pragma once
// Errors that reach a handler's error trap. A handler that cannot go on
// throws ProgramError with a number and a description; the trap hands any
// exception on to FatalError, which reads it through CurrentErrorInfo().

#include <QString>
#include <QtGlobal>

#include <stdexcept>

namespace sora {

/// The number and description of an error, as the error message shows them.
struct ErrorInfo {
    qint64 number = 0; ///< 0: no error
    QString description;
};

/// Error numbers given to exceptions that carry none of their own.
inline constexpr qint64 kOutOfMemoryErrorNumber = 7;
inline constexpr qint64 kInternalErrorNumber = 51;

/// An error raised by the program's own code, with its number.
class ProgramError : public std::runtime_error {
public:
    ProgramError(qint64 number, const QString &description);
    qint64 number() const { return m_number; }
    QString description() const { return m_description; }

private:
    qint64 m_number;
    QString m_description;
};

/// The error being handled, for use inside a catch block: a ProgramError
/// gives its own number and description; std::bad_alloc gives 7 and
/// "メモリが不足しています。"; any other std::exception gives 51 and its
/// what() text; anything else 51 and "不明なエラーです。". Outside a catch
/// block (no error being handled) the number is 0.
ErrorInfo CurrentErrorInfo();

} // namespace sora
