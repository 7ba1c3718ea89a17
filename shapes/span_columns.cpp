/*
 * Lays out two angle spans side by side in one grid, each three columns wide, with the divisions
 * row on top, the angle boxes under it and the picture at their right.
 */
#include "shapes/span_columns.h"

#include "shapes/angle_span_boxes.h"
#include "shapes/span_picture_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace sora {

namespace {

void addColumn(QWidget &owner, QGridLayout &grid, const SpanColumn &span, int column)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(span.caption, &owner);
    label->setBuddy(span.divisions);
    // Room for five digits, and 12 pixels more for the box's edges.
    span.divisions->setMaximumWidth(span.divisions->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    row->addWidget(label);
    row->addWidget(span.divisions);
    row->addWidget(new QLabel(QStringLiteral("分割"), &owner));
    row->addStretch();
    grid.addLayout(row, 0, column, 1, 3);

    *span.boxes = AngleSpanBoxes::addLabelledRows(owner, grid, 1, column);
    // The picture stands beside both angle rows, in the span's third column.
    grid.addWidget(span.picture, 1, column + 2, 2, 1);
}

} // namespace

void AddSpanColumns(QWidget &owner, QGridLayout &grid, const SpanColumn &left, const SpanColumn &right)
{
    addColumn(owner, grid, left, 0);
    addColumn(owner, grid, right, 3);
}

} // namespace sora
