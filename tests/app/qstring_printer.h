#pragma once
// Lets GoogleTest show QString values as text in failure messages (found by
// argument-dependent lookup: QString lives in the global namespace).

#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
