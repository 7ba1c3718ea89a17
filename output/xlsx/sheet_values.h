#pragma once
// Values written into a worksheet's XML (the part "xl/worksheets/sheetN.xml"
// of a workbook): each value replaces the cell at its position or becomes a
// new cell there, rows and cells kept in order. Texts are written as inline
// strings (t="inlineStr"), so the workbook's shared strings stay as they are;
// a replaced cell keeps its style, a new one takes its row's style (a row
// with customFormat) or its column's, as a cell typed in would. Everything of the sheet outside the cells
// written keeps its bytes.

#include "output/xlsx/cell_reference.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace sora {

struct SheetValue {
    CellPosition at;
    QString text;                 ///< used when `number` is empty
    std::optional<double> number; ///< a finite number; otherwise the text is written

    static SheetValue ofText(CellPosition at, QString text) { return {at, std::move(text), std::nullopt}; }
    static SheetValue ofNumber(CellPosition at, double number) { return {at, {}, number}; }
};

/// `sheetXml` with `values` written into it; a later value for the same cell
/// wins. The sheet's `dimension` grows to cover the new cells, and a written
/// row loses its `spans` hint. Nothing when the XML cannot be read as a
/// worksheet with one `sheetData` (not UTF-8, not well formed, another kind
/// of sheet), or a value lies outside the sheet.
/// Told how much of a long step is done (`done` of `total`); answers false
/// to stop it.
using SheetProgress = std::function<bool(qint64 done, qint64 total)>;

/// `progress` (may be empty) follows the reading of the sheet; a stop gives
/// nothing as well.
std::optional<QByteArray> WriteSheetValues(const QByteArray &sheetXml, const std::vector<SheetValue> &values,
                                           const SheetProgress &progress = {});

/// A number as a cell's value: up to 15 significant digits, a point as the
/// decimal mark, exponent form from 1e15 on ("1234.5", "1e+15").
QString SheetNumberText(double number);

} // namespace sora
