/*
 * Moves a ring's values between the model, the working record m_param and the form. Mdl_LoadParam
 * fills m_param and keeps a copy, showParameters puts it in the controls, readParameters collects
 * it again and Mdl_StoreParam sends it to the model. The two pictures hold no values of their own:
 * they call back into drawSection and drawRotation, which take the boxes' current content. Changes
 * by hand are marked with edited(), and g_ControlEventsEnabled keeps the code's own changes to the
 * section frame from counting as such.
 */
#include "shapes/ring_dialog.h"

#include "core/basics/range_limited_input.h"
#include "core/start/working_state.h"
#include "core/basics/control_events_pause.h"
#include "shapes/ratio_slider_row.h"
#include "shapes/section_type_frame.h"
#include "shapes/span_columns.h"
#include "shapes/span_picture_box.h"

#include "qvi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

namespace sora {

RingDialog::RingDialog(Services services, ShapeDialogHooks hooks)
    : ShapePropertyDialog(QStringLiteral("輪プロパティ"),
                          {QStringLiteral("X直径"), QStringLiteral("Y直径"), QStringLiteral("高さ")}, services,
                          std::move(hooks))
{
    buildParameters();
}

RingDialog::~RingDialog() = default;

QLineEdit &RingDialog::ratioBox() const { return m_ratio->box(); }
QSlider &RingDialog::ratioSlider() const { return m_ratio->slider(); }

void RingDialog::buildParameters()
{
    m_ratio = new RatioSliderRow(QStringLiteral("内径比率"), m_s.state, m_s.messages, this);
    parameterArea().addWidget(m_ratio);

    auto *grid = new QGridLayout;
    parameterArea().addLayout(grid);
    // "断面方向 [ ] 分割" over the section span, "回転方向 [ ] 分割" over the span around the axis.
    m_sDiv = new QLineEdit(this);
    m_rDiv = new QLineEdit(this);
    m_sDivCheck = countBox(*m_sDiv, m_param.sectionDivisions, kSectionDivisionsMin, kSectionDivisionsMax);
    m_rDivCheck = countBox(*m_rDiv, m_param.rotationDivisions, kRotationDivisionsMin, kRotationDivisionsMax);
    // The pictures ask for their drawing through these callbacks, so a change in the boxes needs
    // no more than update() to show.
    m_sPicture = new SpanPictureBox([this](const SpanPictureFrame &f) { return drawSection(f); }, this);
    m_rPicture = new SpanPictureBox([this](const SpanPictureFrame &f) { return drawRotation(f); }, this);
    // This call fills m_sRot and m_rRot through the pointers it is given. It must come before the
    // watchSpan calls below, which dereference both.
    AddSpanColumns(*this, *grid, {QStringLiteral("断面方向"), m_sDiv, &m_sRot, m_sPicture},
                   {QStringLiteral("回転方向"), m_rDiv, &m_rRot, m_rPicture});

    m_section = new SectionTypeFrame(this);
    sideArea().addWidget(m_section);

    watchBox(m_ratio->box());
    connect(m_ratio, &RatioSliderRow::moved, this, [this] {
        if (!isEditing())
            return;
        // The row has already written the slider's number into the box when moved() arrives, so
        // the form is read with the new text in place.
        edited();
        Mdl_ReadForm();
    });
    // Typing a count redraws its picture but leaves m_param alone; readParameters takes the
    // checked number later.
    watchBox(*m_sDiv, [this] { m_sPicture->update(); });
    watchBox(*m_rDiv, [this] { m_rPicture->update(); });
    watchSpan(*m_sRot, *m_sPicture, &RingParameters::section);
    watchSpan(*m_rRot, *m_rPicture, &RingParameters::rotation);
    connect(m_section, &SectionTypeFrame::clicked, this, [this] {
        // showParameters sets the frame under a ControlEventsPause, and this test keeps that from
        // being taken for a click.
        if (m_s.state.g_ControlEventsEnabled == 0)
            return;
        edited();
        m_sPicture->update();
        m_rPicture->update();
    });
}

// Wires the two angle boxes and the picture of one span; the member pointer tells which span of
// m_param a drag works with. The lambdas hold references to the boxes and the picture, so both
// must stay alive as long as the connections.
void RingDialog::watchSpan(AngleSpanBoxes &boxes, SpanPictureBox &picture, AngleSpan RingParameters::*span)
{
    for (int end = 0; end < 2; ++end)
        watchBox(boxes.box(end), [&boxes, &picture] {
            // The angles are normalized first, so that the picture is drawn from the corrected
            // text.
            boxes.normalizeHorizontal();
            picture.update();
        });
    // Both spans take the horizontal rule: whole degrees, a full turn for equal ends.
    auto drag = [this, &boxes, &picture, span](QPoint point) {
        // A point counts as an edit only if a drag is on and dragHorizontal reports true;
        // otherwise the form stays unmarked and the picture is not redrawn.
        if (m_dragging && boxes.dragHorizontal(picture.frame(), m_param.*span, point, m_draggedEnd)) {
            edited();
            picture.update();
        }
    };
    connect(&picture, &SpanPictureBox::pressed, this, [this, drag](QPoint point) {
        m_dragging = true;
        // Clearing the end before drag() lets each press choose anew. The press itself is handled
        // as the first point of the drag, so a plain click can already move an end.
        m_draggedEnd = -1;
        drag(point);
    });
    connect(&picture, &SpanPictureBox::dragged, this, drag);
    connect(&picture, &SpanPictureBox::released, this, [this] { m_dragging = false; });
}

void RingDialog::Mdl_LoadParam()
{
    RingParameters &p = m_param;
    Qvi_GetRingParameter(model(), shape(), p.innerRatio, p.sectionDivisions, p.rotationDivisions, p.section.start,
                         p.section.end, p.rotation.start, p.rotation.end, p.sectionType);
    // The copy is what Mdl_RestoreParam goes back to, so it has to be taken after the model's
    // values have arrived.
    m_kept = m_param;
}

void RingDialog::Mdl_StoreParam()
{
    // The call gets a local copy, so m_param keeps its values whatever the call does with its
    // arguments.
    RingParameters p = m_param;
    Qvi_SetRingParameter(model(), shape(), p.innerRatio, p.sectionDivisions, p.rotationDivisions, p.section.start,
                         p.section.end, p.rotation.start, p.rotation.end, p.sectionType);
}

void RingDialog::readParameters()
{
    // The ratio changes only if its box was edited, which keeps a value such as 0.333 exact. The
    // counts below are taken from their boxes on each read.
    m_ratio->read(m_param.innerRatio);
    m_param.sectionDivisions = int(m_sDivCheck->check());
    m_param.rotationDivisions = int(m_rDivCheck->check());
    m_sRot->read(m_param.section, m_s.messages);
    m_rRot->read(m_param.rotation, m_s.messages);
    m_param.sectionType = m_section->value();
}

void RingDialog::showParameters()
{
    m_ratio->show(m_param.innerRatio);
    {
        ControlEventsPause pause(m_s.state.g_ControlEventsEnabled);
        m_section->setValue(m_param.sectionType);
    }
    m_sDiv->setText(QString::number(m_param.sectionDivisions));
    m_rDiv->setText(QString::number(m_param.rotationDivisions));
    m_sRot->show(m_param.section);
    m_rRot->show(m_param.rotation);
    m_sPicture->update();
    m_rPicture->update();
}

SpanDrawing RingDialog::drawSection(const SpanPictureFrame &frame) const
{
    // The picture draws what the boxes say, within the bounds they allow.
    const int n = DivisionsToDraw(*m_sDiv, m_param.sectionDivisions, kSectionDivisionsMin, kSectionDivisionsMax);
    // Any section type other than 0 asks for the closing chord. The typed angles and count are
    // used, so the picture can run ahead of m_param while the user is typing.
    return RingSpanDrawing(frame, m_sRot->typed(m_param.section), n, m_section->value() != 0);
}

SpanDrawing RingDialog::drawRotation(const SpanPictureFrame &frame) const
{
    const int n =
        DivisionsToDraw(*m_rDiv, m_param.rotationDivisions, kRotationDivisionsMin, kRotationDivisionsMax);
    // The span around the axis never gets a chord, whatever the section switch says.
    return RingSpanDrawing(frame, m_rRot->typed(m_param.rotation), n, false);
}

} // namespace sora
