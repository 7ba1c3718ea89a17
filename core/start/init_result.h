#pragma once
// The outcome of a start-up step that can fail: success, or a failure with a
// message for the user. A failure is never swallowed: the caller reports it.

#include <QString>

#include <utility>

namespace sora {

class InitResult {
public:
    static InitResult success() { return InitResult(); }
    static InitResult failure(QString message) { return InitResult(std::move(message)); }

    bool ok() const { return m_error.isEmpty(); }
    explicit operator bool() const { return ok(); }
    /// What failed, in words for the user; empty on success.
    const QString &errorMessage() const { return m_error; }

private:
    InitResult() = default;
    explicit InitResult(QString message)
        : m_error(message.isEmpty() ? QStringLiteral("初期化に失敗しました") : std::move(message))
    {
    }
    QString m_error;
};

} // namespace sora
