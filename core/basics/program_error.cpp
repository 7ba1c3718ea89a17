/*
 * Turns the exception being handled into a number and a description by rethrowing it and letting
 * the order of the catch clauses pick the case.
 */
#include "core/basics/program_error.h"

#include <exception>
#include <new>

namespace sora {

ProgramError::ProgramError(qint64 number, const QString &description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
{
}

ErrorInfo CurrentErrorInfo()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return {};
    try {
        std::rethrow_exception(current);
    } catch (const ProgramError &error) {
        // ProgramError is caught ahead of std::exception, its base, whose clause would otherwise
        // take it and replace its number with 51.
        return {error.number(), error.description()};
    } catch (const std::bad_alloc &) {
        return {kOutOfMemoryErrorNumber, QStringLiteral("メモリが不足しています。")};
    } catch (const std::exception &error) {
        return {kInternalErrorNumber, QString::fromLocal8Bit(error.what())};
    } catch (...) {
        return {kInternalErrorNumber, QStringLiteral("不明なエラーです。")};
    }
}

} // namespace sora
