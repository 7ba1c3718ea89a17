/*
 * Moves a pair of angles between two text boxes and an AngleSpan. The texts are the working state:
 * drags write an angle into them and then run a normalising rule on both, while typed and
 * typedTurn read them as they stand and give no messages. Only read and readTurn change the
 * caller's record, going through readEdited with its range and message presenter. The turn
 * variants let the end reach further than the plain ones.
 */
#include "shapes/angle_span_boxes.h"

#include "core/basics/number_format.h"
#include "core/dialogs/shown_number_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <optional>

namespace sora {

namespace {

const QString kAngleFormat = QStringLiteral("####0.00");

std::optional<double> textValue(const QLineEdit &box)
{
    const QString text = box.text();
    if (!IsNumericText(text))
        return std::nullopt;
    const double value = NumericTextValue(text);
    // NaN would pass through std::clamp unchanged, so a value that is not finite counts as no
    // number.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

AngleSpanBoxes::AngleSpanBoxes(QLineEdit &start, QLineEdit &end)
    : m_start(std::make_unique<ShownNumberBox>(start, kAngleFormat))
    , m_end(std::make_unique<ShownNumberBox>(end, kAngleFormat))
{
}

// Defined here because the unique_ptr members need ShownNumberBox to be complete when they delete
// it.
AngleSpanBoxes::~AngleSpanBoxes() = default;

std::unique_ptr<AngleSpanBoxes> AngleSpanBoxes::addLabelledRows(QWidget &owner, QGridLayout &grid, int firstRow,
                                                                int column)
{
    const QString captions[] = {QStringLiteral("始角"), QStringLiteral("終角")};
    QLineEdit *edits[] = {new QLineEdit(&owner), new QLineEdit(&owner)};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(captions[i], &owner);
        label->setBuddy(edits[i]);
        grid.addWidget(label, firstRow + i, column);
        grid.addWidget(edits[i], firstRow + i, column + 1);
    }
    return std::make_unique<AngleSpanBoxes>(*edits[0], *edits[1]);
}

QLineEdit &AngleSpanBoxes::box(int end) const { return end == 0 ? m_start->box() : m_end->box(); }

void AngleSpanBoxes::show(AngleSpan span)
{
    m_start->show(span.start);
    m_end->show(span.end);
}

void AngleSpanBoxes::read(AngleSpan &span, MessagePresenter &messages)
{
    if (const auto typed = m_start->readEdited(span.start, -kLimit, kLimit, messages))
        span.start = *typed;
    if (const auto typed = m_end->readEdited(span.end, -kLimit, kLimit, messages))
        span.end = *typed;
}

std::pair<float, float> AngleSpanBoxes::turnEndRange(float start)
{
    // A start of 90 gives -360 to 450 and a start of -90 gives -450 to 360, so the plain limits
    // are widened but not narrowed.
    return {std::min(-kLimit, start - 360), std::max(kLimit, start + 360)};
}

bool AngleSpanBoxes::readTurn(AngleSpan &span, MessagePresenter &messages)
{
    bool edited = false;
    if (const auto typed = m_start->readEdited(span.start, -kLimit, kLimit, messages)) {
        span.start = *typed;
        edited = true;
    }
    // The start must be read first: the end's range follows from the start just typed, not from
    // the old one.
    const auto [low, high] = turnEndRange(span.start);
    if (const auto typed = m_end->readEdited(span.end, low, high, messages)) {
        span.end = *typed;
        edited = true;
    }
    return edited;
}

AngleSpan AngleSpanBoxes::typedTurn(AngleSpan fallback) const
{
    // Clamping in double before the cast keeps a huge typed number from overflowing float, and
    // holds the fallback to the same limits.
    const float start = float(std::clamp(textValue(m_start->box()).value_or(fallback.start), double(-kLimit),
                                         double(kLimit)));
    const auto [low, high] = turnEndRange(start);
    const float end = float(std::clamp(textValue(m_end->box()).value_or(fallback.end), double(low), double(high)));
    return {start, end};
}

AngleSpan AngleSpanBoxes::typed(AngleSpan fallback) const
{
    const auto value = [](const QLineEdit &box, float otherwise) {
        return float(std::clamp(textValue(box).value_or(otherwise), double(-kLimit), double(kLimit)));
    };
    return {value(m_start->box(), fallback.start), value(m_end->box(), fallback.end)};
}

void AngleSpanBoxes::write(int end, double degrees) { box(end).setText(FormatNumber(degrees, kAngleFormat)); }

void AngleSpanBoxes::normalizeVertical() { normalize(&NormalizeVerticalSpan); }

void AngleSpanBoxes::normalizeHorizontal() { normalize(&NormalizeHorizontalSpan); }

void AngleSpanBoxes::normalizeTurn() { normalize(&NormalizeTurnSpan); }

void AngleSpanBoxes::normalize(AngleSpan (*rule)(AngleSpan))
{
    // The rule works on both ends together, so one unreadable text leaves both as they are.
    const auto start = textValue(m_start->box()), end = textValue(m_end->box());
    if (!start || !end)
        return;
    const AngleSpan normal = rule({float(*start), float(*end)});
    write(0, normal.start);
    write(1, normal.end);
}

bool AngleSpanBoxes::dragVertical(const SpanPictureFrame &frame, AngleSpan fallback, QPoint point)
{
    const AngleSpan before = typed(fallback);
    const std::optional<AngleSpan> after = VerticalDrag(frame, before, point);
    if (!after)
        return false;
    // Only a moved end is written. An unreadable text at the other end, for which typed took the
    // fallback, therefore stays, and normalize then leaves both texts alone.
    if (after->start != before.start)
        write(0, after->start);
    if (after->end != before.end)
        write(1, after->end);
    normalizeVertical();
    return true;
}

bool AngleSpanBoxes::dragHorizontal(const SpanPictureFrame &frame, AngleSpan fallback, QPoint point, int &draggedEnd,
                                    AngleSpan (*rule)(AngleSpan))
{
    const std::optional<double> angle = HorizontalPictureAngle(frame, point);
    if (!angle)
        return false;
    // The end is chosen once and stored with the caller, so passing the other end during the same
    // press does not swap them. typedTurn lets an end of 450 with a start of 90 be compared
    // unclipped.
    if (draggedEnd == -1)
        draggedEnd = ChooseHorizontalEnd(typedTurn(fallback), *angle);
    write(draggedEnd, *angle);
    normalize(rule);
    return true;
}

int DivisionsToDraw(const QLineEdit &box, int fallback, int minimum, int maximum)
{
    const auto value = textValue(box);
    if (!value)
        return std::clamp(fallback, minimum, maximum);
    // Clamping comes before the cast because a number too large for int has no defined conversion.
    // In the default rounding mode halves go to the even number, so 12.5 gives 12.
    return int(std::clamp(std::nearbyint(*value), double(minimum), double(maximum)));
}

} // namespace sora
