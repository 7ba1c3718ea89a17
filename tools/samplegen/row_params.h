#pragma once
// The parameters column of one row of a sample house's table: NAME=VALUE
// words, read by kind of value. Every getter throws RowFault with the reason
// the row is refused, which the table reader turns into "row N: reason".

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace samplegen {

/// Why a row is refused.
struct RowFault {
    QString reason;
};

using Triple = std::array<double, 3>;

class RowParams {
public:
    RowParams() = default;
    /// The words of `column`; a word that is not NAME=VALUE with a name of
    /// `known`, or a name given twice, is refused as no parameter of `shape`.
    RowParams(const QString &column, const QString &shape, const std::vector<QString> &known);

    bool has(const QString &name) const { return m_values.contains(name); }
    QString text(const QString &name, const QString &fallback = {}) const { return m_values.value(name, fallback); }
    /// One of `choices`, `fallback` when not given.
    QString choice(const QString &name, const std::vector<QString> &choices, const QString &fallback) const;
    /// A number from `low` to `high`, `fallback` when not given.
    double number(const QString &name, double low, double high, double fallback) const;
    /// A whole number from `low` to `high`; `fallback` when not given, or a
    /// fault when there is none.
    int whole(const QString &name, int low, int high, std::optional<int> fallback = std::nullopt) const;
    /// Exactly `count` numbers separated by commas; nothing when not given.
    std::optional<std::vector<double>> numbers(const QString &name, int count) const;

private:
    QHash<QString, QString> m_values;
};

/// Three numbers separated by blanks, or nothing.
std::optional<Triple> tripleOf(const QString &text);

} // namespace samplegen
