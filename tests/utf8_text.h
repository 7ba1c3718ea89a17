#pragma once
// Text written in UTF-8 in the tests' source: the program's names, captions
// and file names hold Japanese.

#include <QString>

/// The text of a UTF-8 literal.
inline QString S(const char *utf8) { return QString::fromUtf8(utf8); }
