#include "profiles/grid_form.h"

#include "core/basics/message_presenter.h"
#include "core/basics/range_limited_input.h"
#include "core/dialogs/ok_cancel_buttons.h"
#include "core/settings/leading_number.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace sora {

namespace {

struct UseRange {
    float minimum, maximum;
    const char *format;
};

UseRange rangeOf(GridForm::Use use)
{
    if (use == GridForm::Use::RotationAngle)
        return {0.0f, 360.0f, "####0.00"};
    return {0.0001f, 100000.0f, "####0.0000"};
}

} // namespace

GridForm::GridForm(Use use, const QString &text, MessagePresenter &messages, Apply apply, QWidget *parent)
    : QDialog(parent), m_use(use), m_messages(messages), m_apply(std::move(apply))
{
    setObjectName(QStringLiteral("Mdl_GridForm"));
    setWindowTitle(use == Use::RotationAngle ? QStringLiteral("角度入力") : QStringLiteral("グリッド間隔"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("ScaleValue"));
    // LastValue starts from the box's design text whatever the use.
    m_lastValue = float(LeadingNumber(QStringLiteral("0.1")));
    m_value->setText(text);
    // Enter is left to the default button: the check belongs to leaving the box.
    const UseRange r = rangeOf(use);
    m_check = RangeLimitedInput::real(*m_value, m_lastValue, r.minimum, r.maximum, QString::fromLatin1(r.format),
                                      m_messages, [this](double value) { m_lastValue = float(value); });
    m_check->setFallback([this] { return double(m_lastValue); });
    // OK's own message (an angle outside 0..360) takes the focus from the
    // box too, which is no leaving of it: the typed value stays for the user.
    m_check->setFinish(RangeLimitedInput::Finish::LeavingWithinWindow);
    layout->addWidget(m_value);
    addOkCancelButtons(*this, *layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

GridForm::~GridForm()
{
    // Closing the window takes the focus from the box: no check then.
    delete m_check;
}

void GridForm::checkBox() { m_check->finishEditing(); }

void GridForm::accept()
{
    const double v = LeadingNumber(m_value->text());
    if (v == 0)
        return;
    const UseRange r = rangeOf(m_use);
    if (m_use == Use::RotationAngle) {
        if (v < r.minimum || v > r.maximum) {
            m_messages.show(m_messageTitle, QStringLiteral("角度は０～３６０で指定してください。"),
                            MessagePresenter::Icon::None, MessagePresenter::Buttons::Ok);
            return;
        }
    } else if (v < r.minimum || v > r.maximum || !std::isfinite(v)) {
        // Enter reaches OK without the box being left: the check runs here
        // too, so no interval outside the range ever reaches the grid. The
        // corrected value stays in the box for the user to confirm.
        checkBox();
        return;
    }
    if (m_apply)
        m_apply(v);
    QDialog::accept();
}

} // namespace sora
