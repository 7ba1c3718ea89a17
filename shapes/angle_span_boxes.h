#pragma once
// The two angle boxes of a span ("始角" and "終角") in the sphere and
// cylinder dialogs: shown and read with "####0.00" within -360 to 360,
// put into their normal form on their texts, and read as they stand for
// the pictures, which must never draw more than the boxes allow.

#include "shapes/span_geometry.h"

#include <memory>
#include <utility>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace sora {

class MessagePresenter;
class ShownNumberBox;

class AngleSpanBoxes {
public:
    static constexpr float kLimit = 360;

    /// The boxes must outlive the object.
    AngleSpanBoxes(QLineEdit &start, QLineEdit &end);
    /// Two new boxes of `owner`, each with its label ("始角", "終角") in
    /// column `column` and the box beside it, in rows `firstRow` and
    /// `firstRow + 1` of `grid`.
    static std::unique_ptr<AngleSpanBoxes> addLabelledRows(QWidget &owner, QGridLayout &grid, int firstRow,
                                                           int column = 0);
    ~AngleSpanBoxes();

    QLineEdit &box(int end) const;

    /// Both boxes show the span.
    void show(AngleSpan span);
    /// The edited boxes into `span` through the range check; an untouched
    /// box keeps the record's exact value.
    void read(AngleSpan &span, MessagePresenter &messages);
    /// As read, for a span around an axis: the end may also lie up to 360
    /// either way of the (new) start, so a full turn from any start is kept.
    /// True when either box was edited.
    bool readTurn(AngleSpan &span, MessagePresenter &messages);
    /// The span as the texts stand, each end within -360 to 360; an end
    /// whose text is no number is taken from `fallback`.
    AngleSpan typed(AngleSpan fallback) const;
    /// The same within the ranges of readTurn.
    AngleSpan typedTurn(AngleSpan fallback) const;
    /// Box `end` (0 start, 1 end) shows `degrees` in the format.
    void write(int end, double degrees);
    /// Mdl_NormalizeVRot and Mdl_NormalizeHRot on the texts: both texts in
    /// their normal form, written in the format. Texts that are not numbers
    /// are left alone.
    void normalizeVertical();
    void normalizeHorizontal();
    /// NormalizeTurnSpan on the texts.
    void normalizeTurn();

    /// A press or move of a drag at `point` in the vertical picture of
    /// `frame` (see VerticalDrag): the moved end is written, then the
    /// texts are normalised. False when nothing changed (near the centre).
    bool dragVertical(const SpanPictureFrame &frame, AngleSpan fallback, QPoint point);
    /// The same in the horizontal picture: the end `draggedEnd` (chosen
    /// here when it is -1, and kept for the rest of the press) takes the
    /// pointer's angle.
    /// `rule` is the normal form the texts are put into after each step.
    bool dragHorizontal(const SpanPictureFrame &frame, AngleSpan fallback, QPoint point, int &draggedEnd,
                        AngleSpan (*rule)(AngleSpan) = &NormalizeHorizontalSpan);

    /// The range the end of a span around an axis may take for `start`.
    static std::pair<float, float> turnEndRange(float start);

private:
    void normalize(AngleSpan (*rule)(AngleSpan));

    std::unique_ptr<ShownNumberBox> m_start;
    std::unique_ptr<ShownNumberBox> m_end;
};

/// The divisions a picture draws for the text of `box`: the number rounded
/// and held within `minimum` to `maximum`, or `fallback` for a text that is
/// no number.
int DivisionsToDraw(const QLineEdit &box, int fallback, int minimum, int maximum);

} // namespace sora
