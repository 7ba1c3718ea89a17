#include "output/xlsx/cell_reference.h"

namespace sora {

QString ColumnLetters(int column)
{
    if (column < 1 || column > CellPosition::kMaxColumn)
        return {};
    QString letters;
    for (int rest = column; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters;
}

QString CellReference(CellPosition at)
{
    if (!at.valid())
        return {};
    return ColumnLetters(at.column) + QString::number(at.row);
}

std::optional<CellPosition> ParseCellReference(QStringView text)
{
    qsizetype i = 0;
    qint64 column = 0;
    while (i < text.size() && text[i] >= u'A' && text[i] <= u'Z' && i < 3)
        column = column * 26 + (text[i++].unicode() - u'A' + 1);
    if (i == 0 || i == text.size() || text[i] == u'0')
        return std::nullopt;
    qint64 row = 0;
    for (qsizetype digits = 0; i < text.size(); ++i, ++digits) {
        if (text[i] < u'0' || text[i] > u'9' || digits >= 7)
            return std::nullopt;
        row = row * 10 + (text[i].unicode() - u'0');
    }
    const CellPosition at{int(row), int(column)};
    if (row > CellPosition::kMaxRow || column > CellPosition::kMaxColumn || !at.valid())
        return std::nullopt;
    return at;
}

} // namespace sora
