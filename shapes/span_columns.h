#pragma once
// The two angle spans of the sphere and ring dialogs, side by side: over
// each its "caption [divisions] 分割" row, below it the start and end boxes
// ("始角", "終角") and the span's picture.

#include <QString>

#include <memory>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace sora {

class AngleSpanBoxes;
class SpanPictureBox;

struct SpanColumn {
    QString caption;                       ///< over the divisions box
    QLineEdit *divisions = nullptr;        ///< made by the dialog, placed here
    std::unique_ptr<AngleSpanBoxes> *boxes = nullptr; ///< filled here with the two angle boxes
    SpanPictureBox *picture = nullptr;     ///< made by the dialog, placed here
};

/// Places both columns in `grid` (columns 0..2 and 3..5); the new labels and
/// boxes belong to `owner`.
void AddSpanColumns(QWidget &owner, QGridLayout &grid, const SpanColumn &left, const SpanColumn &right);

} // namespace sora
