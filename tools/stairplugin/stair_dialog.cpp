/*
 * Builds the window for the four stair values and gives them back as StairParameters. The boxes
 * take their ranges from the limits that isValid also uses, so what the user can enter is what the
 * parameter code accepts. The buttons just end the dialog with a result, and the caller reads
 * parameters() after it was accepted.
 */
#include "stair_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace stair {

namespace {

QDoubleSpinBox *lengthBox(QWidget *parent, const char *name, const Limits &limits, double value)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range must be set before the value: a new box ends at 99.99 and would cut a run of 250
    // down to that.
    box->setRange(limits.low, limits.high);
    // The box rounds to this precision, so a length of 180.26 comes back as 180.3.
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

} // namespace

StairDialog::StairDialog(const StairParameters &start, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("階段"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_rise = lengthBox(this, "rise", kRise, start.rise);
    m_run = lengthBox(this, "run", kRun, start.run);
    m_width = lengthBox(this, "width", kWidth, start.width);
    m_steps = new QSpinBox(this);
    m_steps->setObjectName(QStringLiteral("steps"));
    m_steps->setRange(int(kSteps.low), int(kSteps.high));
    m_steps->setValue(start.steps);
    form->addRow(QStringLiteral("蹴上げ(&R):"), m_rise);
    form->addRow(QStringLiteral("踏面(&U):"), m_run);
    form->addRow(QStringLiteral("幅(&W):"), m_width);
    form->addRow(QStringLiteral("段数(&S):"), m_steps);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

StairParameters StairDialog::parameters() const
{
    // The values are matched to the struct's fields by position: rise, run, width, steps. The
    // three lengths have the same type, so a changed order would still compile.
    return {m_rise->value(), m_run->value(), m_width->value(), m_steps->value()};
}

} // namespace stair
