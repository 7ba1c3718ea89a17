/*
 * Extends the shared shape property dialog with a cylinder's top ratio, division count, horizontal
 * angle span and section choice. The values travel through m_param: Mdl_LoadParam fills it from
 * the engine, showParameters puts it into the controls, readParameters collects it again and
 * Mdl_StoreParam hands it to the engine. The picture is drawn from what the boxes hold at that
 * moment, so it can show an edit before m_param has it.
 */
#include "shapes/cylinder_dialog.h"

#include "core/basics/range_limited_input.h"
#include "core/start/working_state.h"
#include "core/basics/control_events_pause.h"
#include "shapes/ratio_slider_row.h"
#include "shapes/section_type_frame.h"
#include "shapes/span_picture_box.h"

#include "qvi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace sora {

CylinderDialog::CylinderDialog(Services services, ShapeDialogHooks hooks)
    : ShapePropertyDialog(QStringLiteral("円柱/円錐プロパティ"),
                          {QStringLiteral("X直径"), QStringLiteral("Y直径"), QStringLiteral("高さ")}, services,
                          std::move(hooks))
{
    buildParameters();
}

CylinderDialog::~CylinderDialog() = default;

QLineEdit &CylinderDialog::ratioBox() const { return m_ratio->box(); }
QSlider &CylinderDialog::ratioSlider() const { return m_ratio->slider(); }

void CylinderDialog::buildParameters()
{
    // "上面半径比率" with its slider and its box in percent.
    m_ratio = new RatioSliderRow(QStringLiteral("上面半径比率"), m_s.state, m_s.messages, this);
    parameterArea().addWidget(m_ratio);

    // "分割数" above its box, the span's boxes, its picture and the section frame.
    auto *lower = new QHBoxLayout;
    parameterArea().addLayout(lower);
    auto *divisions = new QVBoxLayout;
    auto *divLabel = new QLabel(QStringLiteral("分割数"), this);
    m_div = new QLineEdit(this);
    m_divCheck = countBox(*m_div, m_param.divisions, kDivisionsMin, kDivisionsMax);
    divLabel->setBuddy(m_div);
    divisions->addWidget(divLabel);
    divisions->addWidget(m_div);
    divisions->addStretch();
    lower->addLayout(divisions);
    auto *angles = new QGridLayout;
    m_hRot = AngleSpanBoxes::addLabelledRows(*this, *angles, 0);
    m_picture = new SpanPictureBox([this](const SpanPictureFrame &f) { return drawHorizontal(f); }, this);
    angles->addWidget(m_picture, 0, 2, 2, 1);
    lower->addLayout(angles);
    m_section = new SectionTypeFrame(this);
    lower->addWidget(m_section);

    watchBox(m_ratio->box());
    // The picture takes its division count from this box, so a change there has to be followed by
    // a repaint.
    watchBox(*m_div, [this] { m_picture->update(); });
    for (int i = 0; i < 2; ++i)
        watchBox(m_hRot->box(i), [this] {
            // Normalize first, so that the repaint draws the span the boxes end up with.
            m_hRot->normalizeHorizontal();
            m_picture->update();
        });
    connect(m_ratio, &RatioSliderRow::moved, this, [this] {
        if (!isEditing())
            return;
        // Every move of the slider reads the whole dialog.
        edited();
        Mdl_ReadForm();
    });
    connect(m_section, &SectionTypeFrame::clicked, this, [this] {
        // showParameters sets the section under a ControlEventsPause; with the flag at 0 a click
        // signal is not taken for an edit.
        if (m_s.state.g_ControlEventsEnabled == 0)
            return;
        edited();
        m_picture->update();
    });
    connect(m_picture, &SpanPictureBox::pressed, this, [this](QPoint p) {
        m_dragging = true;
        // Each press starts over at -1, so the end left by an earlier drag isn't carried into this
        // one.
        m_draggedEnd = -1;
        horizontalDrag(p);
    });
    connect(m_picture, &SpanPictureBox::dragged, this, [this](QPoint p) { horizontalDrag(p); });
    connect(m_picture, &SpanPictureBox::released, this, [this] { m_dragging = false; });
}

void CylinderDialog::Mdl_LoadParam()
{
    CylinderParameters &p = m_param;
    Qvi_GetCylinderParameter(model(), shape(), p.topRatio, p.divisions, p.horizontal.start, p.horizontal.end,
                             p.sectionType);
    // m_kept holds the values as loaded, apart from later changes to m_param.
    m_kept = m_param;
}

void CylinderDialog::Mdl_StoreParam()
{
    CylinderParameters p = m_param;
    Qvi_SetCylinderParameter(model(), shape(), p.topRatio, p.divisions, p.horizontal.start, p.horizontal.end,
                             p.sectionType);
}

void CylinderDialog::readParameters()
{
    m_ratio->read(m_param.topRatio);
    m_param.divisions = int(m_divCheck->check());
    m_hRot->read(m_param.horizontal, m_s.messages);
    m_param.sectionType = m_section->value();
}

void CylinderDialog::showParameters()
{
    m_div->setText(QString::number(m_param.divisions));
    m_hRot->show(m_param.horizontal);
    m_ratio->show(m_param.topRatio);
    {
        ControlEventsPause pause(m_s.state.g_ControlEventsEnabled);
        m_section->setValue(m_param.sectionType);
    }
    m_picture->update();
}

SpanDrawing CylinderDialog::drawHorizontal(const SpanPictureFrame &frame) const
{
    // Count and span come from the boxes' current text, with the values in m_param passed along
    // beside it.
    const int n = DivisionsToDraw(*m_div, m_param.divisions, kDivisionsMin, kDivisionsMax);
    const AngleSpan span = m_hRot->typed(m_param.horizontal);
    // A full turn shows one radius line even without section faces.
    SpanDrawing drawing = HorizontalSpanDrawing(frame, span, n, true);
    // Brings end to within one turn after start, so that spans given in different ways compare
    // alike: 270 to 90 becomes 270 to 450, a span of 180, while 0 to 720 becomes 0 to 360, a full
    // turn.
    double end = span.end;
    while (end < span.start)
        end += 360;
    while (end - span.start > 360)
        end -= 360;
    // With section value 0 an open arc loses its opening and closing lines; only a difference of
    // exactly 360 keeps them.
    if (m_section->value() == 0 && end - span.start != 360) {
        drawing.opening.reset();
        drawing.closing.reset();
    }
    return drawing;
}

void CylinderDialog::horizontalDrag(QPoint point)
{
    // A move counts as an edit only when a drag is under way and dragHorizontal returns true.
    if (m_dragging && m_hRot->dragHorizontal(m_picture->frame(), m_param.horizontal, point, m_draggedEnd)) {
        edited();
        m_picture->update();
    }
}

} // namespace sora
