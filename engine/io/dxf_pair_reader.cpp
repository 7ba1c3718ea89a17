/*
 * Walks DXF text line by line and hands out a group code with the line after it as its value.
 * next() calls readLine() twice per pair, parses the first line strictly and keeps the second
 * unchanged. Damage sets m_error, which ends the reading for good, while running out of data
 * between pairs leaves it empty.
 */
#include "dxf_pair_reader.h"

#include <algorithm>

namespace qv {

namespace {

/// Highest group code the DXF reference defines.
constexpr int kMaxGroupCode = 1071;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

bool DxfPairReader::readLine(std::string &line)
{
    if (m_pos >= m_data.size())
        return false;
    const qsizetype end = m_data.indexOf('\n', m_pos);
    const qsizetype stop = end < 0 ? m_data.size() : end;
    qsizetype len = stop - m_pos;
    if (len > 0 && m_data[m_pos + len - 1] == '\r')
        --len;
    line.assign(m_data.constData() + m_pos, std::size_t(len));
    // A last line without LF still counts; data ending in LF gives no extra empty line.
    m_pos = end < 0 ? m_data.size() : end + 1;
    ++m_line;
    return true;
}

bool DxfPairReader::next(DxfPair &pair)
{
    if (!m_error.isEmpty())
        return false;
    std::string codeLine;
    if (!readLine(codeLine))
        return false;
    pair.line = m_line;

    std::size_t b = 0, e = codeLine.size();
    while (b < e && isBlank(codeLine[b]))
        ++b;
    while (e > b && isBlank(codeLine[e - 1]))
        --e;
    // At most six characters, so the number built below cannot overflow an int; a blank line or a
    // lone minus sign is refused.
    bool ok = b < e && e - b <= 6;
    int code = 0;
    std::size_t i = b;
    const bool negative = ok && codeLine[i] == '-';
    if (negative)
        ++i;
    ok = ok && i < e;
    for (; ok && i < e; ++i) {
        if (codeLine[i] < '0' || codeLine[i] > '9')
            ok = false;
        else
            code = code * 10 + (codeLine[i] - '0');
    }
    if (negative)
        code = -code;
    if (!ok || code < -5 || code > kMaxGroupCode) {
        m_error = QStringLiteral("line %1: \"%2\" is not a group code")
                      .arg(m_line)
                      .arg(QString::fromLatin1(codeLine.data(), qsizetype(std::min<std::size_t>(codeLine.size(), 40))));
        return false;
    }
    pair.code = code;
    if (!readLine(pair.value)) {
        // m_line is still the code's line, as the failed readLine() did not count; the value was
        // due one further.
        m_error = QStringLiteral("line %1: the file ends before the value of group code %2")
                      .arg(m_line + 1)
                      .arg(code);
        return false;
    }
    return true;
}

} // namespace qv
