/*
 * Edits a prism's corner count, top ratio and section type through a working record. Loading fills
 * the record from the engine and keeps a copy for restoring; showing copies it into the controls,
 * reading copies the controls back, and storing hands it to the engine. The base class decides
 * when these steps run, while the controls built here report changes to it.
 */
#include "shapes/pole_dialog.h"

#include "core/basics/message_presenter.h"
#include "core/basics/range_limited_input.h"
#include "core/settings/leading_number.h"
#include "core/start/working_state.h"
#include "core/basics/control_events_pause.h"
#include "shapes/ratio_slider_row.h"
#include "shapes/section_type_frame.h"

#include "qvi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

namespace sora {

PoleDialog::PoleDialog(Services services, ShapeDialogHooks hooks)
    : ShapePropertyDialog(QStringLiteral("角柱/角錐プロパティ"),
                          {QStringLiteral("幅"), QStringLiteral("奥行"), QStringLiteral("高さ")}, services,
                          std::move(hooks))
{
    buildParameters();
}

PoleDialog::~PoleDialog() = default;

QLineEdit &PoleDialog::ratioBox() const { return m_ratio->box(); }
QSlider &PoleDialog::ratioSlider() const { return m_ratio->slider(); }

void PoleDialog::buildParameters()
{
    // "角数 [ ]" over "上面比率" with its slider and its box in percent.
    auto *cornerRow = new QHBoxLayout;
    parameterArea().addLayout(cornerRow);
    m_corners = new QLineEdit(this);
    // The box and its range check are made together; the check object is kept because
    // readParameters later takes the count from it.
    m_cornersCheck = countBox(*m_corners, m_param.cornerCount, kCornersMin, kCornersMax);
    m_corners->setMaximumWidth(m_corners->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    auto *cornerLabel = new QLabel(QStringLiteral("角数"), this);
    cornerLabel->setBuddy(m_corners);
    cornerRow->addWidget(cornerLabel);
    cornerRow->addWidget(m_corners);
    cornerRow->addStretch();
    m_ratio = new RatioSliderRow(QStringLiteral("上面比率"), m_s.state, m_s.messages, this);
    parameterArea().addWidget(m_ratio);

    m_section = new SectionTypeFrame(this);
    sideArea().addWidget(m_section);

    // Both typed boxes are watched by the base class, whereas the slider and the section switch
    // need the connections below.
    watchBox(*m_corners);
    watchBox(m_ratio->box());
    connect(m_ratio, &RatioSliderRow::moved, this, [this] {
        // Slider moves outside editing are ignored, so they neither mark a change nor read the
        // form.
        if (!isEditing())
            return;
        edited();
        Mdl_ReadForm();
    });
    // A click here only reports the edit; the record takes the new section type at the next
    // readParameters.
    connect(m_section, &SectionTypeFrame::clicked, this, [this] { edited(); });
}

void PoleDialog::Mdl_LoadParam()
{
    PoleParameters &p = m_param;
    Qvi_GetPoleParameter(model(), shape(), p.topRatio, p.cornerCount, p.sectionType);
    // The copy is taken after the load, so restoring returns to the values last loaded and not to
    // the defaults.
    m_kept = m_param;
}

void PoleDialog::Mdl_StoreParam()
{
    // The engine call gets a local copy, so the working record stays as it is whatever the call
    // does with its arguments.
    PoleParameters p = m_param;
    Qvi_SetPoleParameter(model(), shape(), p.topRatio, p.cornerCount, p.sectionType);
}

void PoleDialog::readParameters()
{
    m_ratio->read(m_param.topRatio);
    m_param.cornerCount = int(m_cornersCheck->check());
    m_param.sectionType = m_section->value();
}

void PoleDialog::showParameters()
{
    m_ratio->show(m_param.topRatio);
    m_corners->setText(QString::number(m_param.cornerCount));
    // The pause lasts until the function ends, so it covers the section switch but not the two
    // boxes filled above.
    ControlEventsPause pause(m_s.state.g_ControlEventsEnabled);
    m_section->setValue(m_param.sectionType);
}

bool PoleDialog::checkBeforeApply(bool ok)
{
    // A polygon needs three corners: anything less (or no number) stops the
    // button before a box is read; more than 100 is the range check's.
    if (LeadingNumber(m_corners->text()) >= kCornersMin)
        return true;
    m_s.messages.show(QStringLiteral("確認"),
                      ok ? QStringLiteral("角数は３以上を指定して下さい") : QStringLiteral("角数は3以上を指定して下さい"),
                      MessagePresenter::Icon::Warning, MessagePresenter::Buttons::CancelTryContinue);
    // Whichever button closed the message, the corner box is to be corrected.
    m_corners->setFocus();
    // With the whole text selected, the next number typed replaces the rejected one.
    m_corners->selectAll();
    return false;
}

} // namespace sora
