#pragma once
// The group-code / value pairs of an ASCII DXF file, each with the line it
// starts on, for the DXF parser to look at before the DXF library does.

#include <QByteArray>
#include <QString>

#include <string>

namespace qv {

struct DxfPair {
    int code = 0;
    std::string value; ///< the value line without its line end
    int line = 0;      ///< line of the group code, from 1
};

/// Splits DXF text into pairs. Lines end in LF or CR LF.
class DxfPairReader {
public:
    /// Reads from `data`, which must outlive the reader.
    explicit DxfPairReader(const QByteArray &data) : m_data(data) {}

    /// The next pair; false at the end of the data or on damage, which
    /// error() then describes.
    bool next(DxfPair &pair);
    /// Empty unless a group code was not a number in the DXF range or the
    /// data ended between a group code and its value.
    const QString &error() const { return m_error; }

private:
    bool readLine(std::string &line);

    const QByteArray &m_data;
    qsizetype m_pos = 0;
    int m_line = 0;
    QString m_error;
};

} // namespace qv
