/*
 * Edits a sphere's division counts, two angle spans and section switch in the working record
 * m_param. The pictures hold no values: their callbacks, drawVertical and drawHorizontal, combine
 * the record with what the boxes say at paint time. Changes in the boxes lead to a repaint, and
 * readParameters takes them into the record. Picture drags go through the span boxes and count as
 * an edit when these return true.
 */
#include "shapes/sphere_dialog.h"

#include "core/basics/range_limited_input.h"
#include "shapes/section_type_frame.h"
#include "shapes/span_columns.h"
#include "shapes/span_picture_box.h"

#include "qvi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sora {

SphereDialog::SphereDialog(Services services, ShapeDialogHooks hooks)
    : ShapePropertyDialog(QStringLiteral("球プロパティ"),
                          {QStringLiteral("X直径"), QStringLiteral("Y直径"), QStringLiteral("Z直径")}, services,
                          std::move(hooks))
{
    buildParameters();
}

SphereDialog::~SphereDialog() = default;

void SphereDialog::buildParameters()
{
    auto *grid = new QGridLayout;
    parameterArea().addLayout(grid);
    // "縦断面 [ ] 分割" over the vertical span, "横断面 [ ] 分割" over the horizontal one.
    m_vDiv = new QLineEdit(this);
    m_hDiv = new QLineEdit(this);
    m_vDivCheck = countBox(*m_vDiv, m_param.verticalDivisions, kVerticalDivisionsMin, kVerticalDivisionsMax);
    m_hDivCheck = countBox(*m_hDiv, m_param.horizontalDivisions, kHorizontalDivisionsMin, kHorizontalDivisionsMax);
    m_vPicture = new SpanPictureBox([this](const SpanPictureFrame &f) { return drawVertical(f); }, this);
    m_hPicture = new SpanPictureBox([this](const SpanPictureFrame &f) { return drawHorizontal(f); }, this);
    // The call takes the addresses of m_vRot and m_hRot, which are still null here. The watchers
    // below dereference both, so they have to be set up after it.
    AddSpanColumns(*this, *grid, {QStringLiteral("縦断面"), m_vDiv, &m_vRot, m_vPicture},
                   {QStringLiteral("横断面"), m_hDiv, &m_hRot, m_hPicture});

    m_section = new SectionTypeFrame(this);
    sideArea().addWidget(m_section);

    watchBox(*m_vDiv, [this] { m_vPicture->update(); });
    watchBox(*m_hDiv, [this] { m_hPicture->update(); });
    for (int end = 0; end < 2; ++end) {
        watchBox(m_vRot->box(end), [this] {
            m_vRot->normalizeVertical();
            m_vPicture->update();
        });
        watchBox(m_hRot->box(end), [this] {
            m_hRot->normalizeHorizontal();
            m_hPicture->update();
        });
    }
    // Both drawings take the section switch as an argument, so one click repaints both pictures.
    connect(m_section, &SectionTypeFrame::clicked, this, [this] {
        edited();
        redrawPictures();
    });

    // The press runs through the same handler as the moves, so it can already change the span
    // before the mouse has moved.
    connect(m_vPicture, &SpanPictureBox::pressed, this, [this](QPoint p) {
        m_dragging = true;
        m_draggedEnd = -1;
        verticalDrag(p);
    });
    connect(m_vPicture, &SpanPictureBox::dragged, this, [this](QPoint p) { verticalDrag(p); });
    // Releasing any button ends the drag. Moves that still arrive because another button is down
    // are then ignored by verticalDrag.
    connect(m_vPicture, &SpanPictureBox::released, this, [this] { m_dragging = false; });
    connect(m_hPicture, &SpanPictureBox::pressed, this, [this](QPoint p) {
        m_dragging = true;
        // Clears the end held from an earlier drag, so that this one chooses its end afresh.
        m_draggedEnd = -1;
        horizontalDrag(p);
    });
    connect(m_hPicture, &SpanPictureBox::dragged, this, [this](QPoint p) { horizontalDrag(p); });
    connect(m_hPicture, &SpanPictureBox::released, this, [this] { m_dragging = false; });
}

void SphereDialog::Mdl_LoadParam()
{
    SphereParameters &p = m_param;
    Qvi_GetSphereParameter(model(), shape(), p.verticalDivisions, p.horizontalDivisions, p.vertical.start,
                           p.vertical.end, p.horizontal.start, p.horizontal.end, p.sectionType);
    // The snapshot is taken after the engine has filled the record; Mdl_RestoreParam goes back to
    // these values.
    m_kept = m_param;
}

void SphereDialog::Mdl_StoreParam()
{
    // Passing a copy keeps m_param unchanged whatever the call does with its arguments.
    SphereParameters p = m_param;
    Qvi_SetSphereParameter(model(), shape(), p.verticalDivisions, p.horizontalDivisions, p.vertical.start,
                           p.vertical.end, p.horizontal.start, p.horizontal.end, p.sectionType);
}

void SphereDialog::readParameters()
{
    m_param.verticalDivisions = int(m_vDivCheck->check());
    m_param.horizontalDivisions = int(m_hDivCheck->check());
    m_vRot->read(m_param.vertical, m_s.messages);
    m_hRot->read(m_param.horizontal, m_s.messages);
    m_param.sectionType = m_section->value();
}

void SphereDialog::showParameters()
{
    m_vDiv->setText(QString::number(m_param.verticalDivisions));
    m_hDiv->setText(QString::number(m_param.horizontalDivisions));
    m_vRot->show(m_param.vertical);
    m_hRot->show(m_param.horizontal);
    m_section->setValue(m_param.sectionType);
    // The drawings read the boxes and the section frame, so the repaint is asked for once all of
    // them are set.
    redrawPictures();
}

void SphereDialog::redrawPictures()
{
    // update() only schedules a paint; the callbacks run later, from the event loop.
    m_vPicture->update();
    m_hPicture->update();
}

SpanDrawing SphereDialog::drawVertical(const SpanPictureFrame &frame) const
{
    // The count comes from the box and not just the record, so the picture can follow text that
    // readParameters has not taken in yet.
    const int n = DivisionsToDraw(*m_vDiv, m_param.verticalDivisions, kVerticalDivisionsMin, kVerticalDivisionsMax);
    return VerticalSpanDrawing(frame, m_vRot->typed(m_param.vertical), n, m_section->value() != 0);
}

SpanDrawing SphereDialog::drawHorizontal(const SpanPictureFrame &frame) const
{
    const int n =
        DivisionsToDraw(*m_hDiv, m_param.horizontalDivisions, kHorizontalDivisionsMin, kHorizontalDivisionsMax);
    return HorizontalSpanDrawing(frame, m_hRot->typed(m_param.horizontal), n, m_section->value() != 0);
}

void SphereDialog::verticalDrag(QPoint point)
{
    if (m_dragging && m_vRot->dragVertical(m_vPicture->frame(), m_param.vertical, point)) {
        edited();
        m_vPicture->update();
    }
}

void SphereDialog::horizontalDrag(QPoint point)
{
    // m_draggedEnd lives in the dialog because it must last from one move to the next; the
    // vertical drag has no such argument.
    if (m_dragging && m_hRot->dragHorizontal(m_hPicture->frame(), m_param.horizontal, point, m_draggedEnd)) {
        edited();
        m_hPicture->update();
    }
}

} // namespace sora
