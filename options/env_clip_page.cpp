/*
 * Shows and sets the near and far distances of the engine's view, either as a fixed range or as a
 * lower limit for the automatic one. Loading asks the engine for its mode and lets FixOption_Click
 * enable the matching boxes and fill them. On OK, rangeIsValid can refuse the range, and
 * Env_UpdateClip gives the distances and the mode to the engine. Only the view-area switch is
 * written to the registry by this page. A change of length unit renews the labels and the text of
 * all three boxes.
 */
#include "options/env_clip_page.h"

#include "core/basics/message_presenter.h"
#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"
#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "core/start/environment_values.h"
#include "options/env_main_form.h"
#include "options/env_number_box.h"

#include "qvi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sora {

namespace {

// Indexed by the engine's unit number, so the order must not change.
constexpr std::array<const char *, 4> UnitNames{"mm", "cm", "m", "inch"};

// Wraps a getter that answers through a reference, so it can be used in an expression. The page
// passes kind 1 for the fixed range and the lower limit, and kind 0 for the range shown in
// automatic mode.
float engineClip(int (*get)(int, float &), int kind)
{
    float distance = 0;
    get(kind, distance);
    return distance;
}

} // namespace

EnvClipPage::EnvClipPage(Env_MainForm &form, QWidget &page)
    : m_form(form)
{
    auto *layout = new QGridLayout(&page);
    // The index is the one FixOption_Click takes: 0 fixed, 1 automatic, although the automatic
    // button stands first on the page.
    m_fix[1] = new QRadioButton(QStringLiteral("視界の範囲を自動調整する"), &page);
    m_fix[0] = new QRadioButton(QStringLiteral("視界の範囲を固定する"), &page);
    auto *lower = new QLineEdit(&page);
    lower->setObjectName(QStringLiteral("LowerText"));
    auto *nearBox = new QLineEdit(&page);
    nearBox->setObjectName(QStringLiteral("NearText"));
    auto *farBox = new QLineEdit(&page);
    farBox->setObjectName(QStringLiteral("FarText"));
    // Label 0 belongs to the near box, 1 to the far box and 2 to the lower limit. Their object
    // names run from UnitLabel2 to UnitLabel4, which is why unitLabel() subtracts 2.
    for (std::size_t i = 0; i < m_unitLabels.size(); ++i) {
        m_unitLabels[i] = new QLabel(QStringLiteral("mm"), &page);
        m_unitLabels[i]->setObjectName(QStringLiteral("UnitLabel%1").arg(i + 2));
    }
    layout->addWidget(m_fix[1], 0, 0, 1, 5);
    layout->addWidget(new QLabel(QStringLiteral("視界の下限値"), &page), 1, 0);
    layout->addWidget(lower, 1, 1);
    layout->addWidget(m_unitLabels[2], 1, 2);
    layout->addWidget(m_fix[0], 2, 0, 1, 5);
    layout->addWidget(new QLabel(QStringLiteral("現在の視界の範囲"), &page), 3, 0);
    layout->addWidget(nearBox, 3, 1);
    layout->addWidget(m_unitLabels[0], 3, 2);
    layout->addWidget(new QLabel(QStringLiteral("～"), &page), 3, 3);
    layout->addWidget(farBox, 3, 4);
    layout->addWidget(m_unitLabels[1], 3, 5);
    m_viewArea = new QCheckBox(QStringLiteral("視界エリアを表示する"), &page);
    m_viewArea->setObjectName(QStringLiteral("ViewAreaCheck"));
    layout->addWidget(m_viewArea, 4, 0, 1, 5);
    layout->setRowStretch(5, 1);
    for (int index = 0; index < 2; ++index) {
        m_fix[std::size_t(index)]->setObjectName(QStringLiteral("FixOption%1").arg(index));
        connect(m_fix[std::size_t(index)], &QRadioButton::clicked, this, [this, index] { FixOption_Click(index); });
    }

    QPushButton &ok = form.okCommand();
    // The lengths follow the unit: its smallest length and its format; the
    // far end lies no nearer than the near one (as typed, if it is a number).
    const auto lengthCheck = [this](QLineEdit &box, std::function<float()> least) {
        RangeLimitedInput *check =
            RangeLimitedInput::real(box, 0, 0, float(env::LengthMax), QString(), m_form.services().messages);
        // The limits are a function so that the unit's smallest length, its format and the near
        // box are read when they are asked for. `least` is moved into it because the function
        // outlives this call.
        check->setLimitsFrom([this, least = std::move(least)] {
            return RangeLimitedInput::Limits{least(), float(env::LengthMax), m_form.lengthFormat()};
        });
        return check;
    };
    const auto unitMinimum = [this] { return m_form.minLength(); };
    // Built before the far box, whose lower limit reads m_near.
    m_near = new EnvNumberBox(*lengthCheck(*nearBox, unitMinimum), ok, EnvNumberBox::Enter::ChecksBox);
    m_lower = new EnvNumberBox(*lengthCheck(*lower, unitMinimum), ok, EnvNumberBox::Enter::ChecksBox);
    m_far = new EnvNumberBox(*lengthCheck(*farBox,
                                          [this] {
                                              // The near box may hold a number that has not been
                                              // checked yet. With 500 typed over an accepted 100,
                                              // the far end is measured against 500; with text
                                              // that is no number, against 100.
                                              bool isNumber = false;
                                              const float typedNear = m_near->box().text().toFloat(&isNumber);
                                              return isNumber ? typedNear : m_near->value();
                                          }),
                             ok, EnvNumberBox::Enter::ChecksBox);

    form.setGroupSteps(EnvGroup::Clip, [this] { Env_LoadClip(); }, [this] { Env_UpdateClip(); });
    form.addOkCheck([this] { return rangeIsValid(); });
    // Labels and lengths are renewed together, so a number does not stand beside the unit before.
    connect(&form, &Env_MainForm::lengthUnitSwitched, this, [this](int unit) {
        showUnitLabels(unit);
        showLengths();
    });
}

void EnvClipPage::showUnitLabels(int unit)
{
    // A unit without a label here (尺) leaves the labels as they are.
    if (unit >= 0 && unit < int(UnitNames.size()))
        for (QLabel *label : m_unitLabels)
            label->setText(QLatin1String(UnitNames[std::size_t(unit)]));
}

QLineEdit &EnvClipPage::nearText() const { return m_near->box(); }
QLineEdit &EnvClipPage::farText() const { return m_far->box(); }
QLineEdit &EnvClipPage::lowerText() const { return m_lower->box(); }

// Each box keeps its value; only the text is made again in the form's current format.
void EnvClipPage::showLengths()
{
    const QString &format = m_form.lengthFormat();
    for (EnvNumberBox *box : {m_near, m_far, m_lower})
        box->show(box->value(), FormatNumber(box->value(), format));
}

void EnvClipPage::Env_LoadClip()
{
    int unit = 0;
    Qvi_GetUnit(unit);
    showUnitLabels(unit);
    const QString &format = m_form.lengthFormat();
    if (Qvi_GetClippingMode() == 1) {
        m_fix[0]->setChecked(true);
        // setChecked does not emit clicked, so the handler is called directly. It must run before
        // the engine's distances are shown: it takes the values from the boxes' text, and
        // afterwards would replace the exact distances with what their formatted text says.
        FixOption_Click(0);
        const float farClip = engineClip(Qvi_GetFarClip, 1);
        const float nearClip = engineClip(Qvi_GetNearClip, 1);
        m_far->show(farClip, FormatNumber(farClip, format));
        m_near->show(nearClip, FormatNumber(nearClip, format));
    } else {
        // Nothing more to fill in here, as the handler itself reads the automatic range.
        m_fix[1]->setChecked(true);
        FixOption_Click(1);
    }
    m_viewArea->setChecked(m_form.services().environment.g_DisplayViewArea != 0);
}

// Runs both for a click and during loading. The near and far boxes are open only in fixed mode,
// the lower limit only in automatic mode.
void EnvClipPage::FixOption_Click(int index)
{
    const QString &format = m_form.lengthFormat();
    const bool fixed = index == 0;
    if (fixed) {
        // The numbers shown become the fixed range.
        for (EnvNumberBox *box : {m_near, m_far}) {
            bool isNumber = false;
            // The value becomes what the user sees: a near distance of 12.3456 shown as 12.35 is
            // fixed at 12.35. Text that is no number leaves the box's value alone.
            const float shown = box->box().text().toFloat(&isNumber);
            if (isNumber)
                box->show(shown, box->box().text());
        }
    } else {
        // In automatic mode the two boxes only display the engine's range, so it is read afresh.
        const float farClip = engineClip(Qvi_GetFarClip, 0);
        const float nearClip = engineClip(Qvi_GetNearClip, 0);
        m_far->show(farClip, FormatNumber(farClip, format));
        m_near->show(nearClip, FormatNumber(nearClip, format));
    }
    m_near->box().setEnabled(fixed);
    m_far->box().setEnabled(fixed);
    m_lower->box().setEnabled(!fixed);
    // Read from the engine in both modes, so switching replaces an edit of the lower limit that
    // was not yet confirmed with OK.
    const float lower = engineClip(Qvi_GetNearClip, 1);
    m_lower->show(lower, FormatNumber(lower, format));
}

bool EnvClipPage::rangeIsValid()
{
    // The automatic mode does not use the near and far boxes, so they cannot hold up OK.
    if (!m_fix[0]->isChecked())
        return true;
    // Pending edits are settled first, since the comparison uses the boxes' values and not their
    // text.
    m_near->checkIfEdited();
    m_far->checkIfEdited();
    if (m_near->value() < m_far->value())
        return true;
    // The lowest far distance named is one smallest length beyond the near one, as equal ends are
    // refused too: with near at 100 and a smallest length of 1, it says 101.
    m_form.services().messages.show(
        RangeMessageTitle(),
        RangeMessageText(RangeLimitText(double(m_near->value()) + double(m_form.minLength())),
                         RangeLimitText(env::LengthMax)),
        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
    // The far box gets the focus even when the near one was changed last; its text is selected so
    // that typing replaces it.
    m_far->box().setFocus();
    m_far->box().selectAll();
    return false;
}

void EnvClipPage::Env_UpdateClip()
{
    if (m_fix[0]->isChecked()) {
        m_near->checkIfEdited();
        m_far->checkIfEdited();
        float farClip = m_far->value();
        float nearClip = m_near->value();
        // The distances go in before the mode, so the fixed mode starts with the new range.
        Qvi_SetFixedFarClip(farClip);
        Qvi_SetFixedNearClip(nearClip);
        Qvi_SetClippingMode(1);
    } else {
        m_lower->checkIfEdited();
        float lower = m_lower->value();
        // The lower limit uses the same engine setting as the fixed near distance, which is why
        // FixOption_Click reads it back with kind 1. The fixed far distance is left as it was.
        Qvi_SetFixedNearClip(lower);
        Qvi_SetClippingMode(0);
    }
    EnvironmentValues &values = m_form.services().environment;
    // Stored as -1 for on; Env_LoadClip takes any value but 0 as on.
    values.g_DisplayViewArea = m_viewArea->isChecked() ? -1 : 0;
    RegistryKey(QLatin1String(env::Key)).writeInt(QLatin1String(env::DisplayViewArea.name), values.g_DisplayViewArea);
}

} // namespace sora
