/*
 * Builds a modal dialog over the approach-distance settings, loads it from WalkAimState and writes
 * back only on OK. Each of the three rows is one mode, with its radio button's index as the mode
 * number; the first two rows also have a number box. Editing the factor refreshes its label at
 * once but leaves the settings alone.
 */
#include "views/walk_range_dialog.h"

#include "core/basics/geometry_helpers.h"
#include "core/basics/number_format.h"
#include "core/settings/leading_number.h"
#include "views/walk_aims.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace sora {

QString WalkRangeForm::FactorLabel(int fovy, double factor)
{
    // Half the angle is taken in floating point, so an odd fovy keeps its half degree. With fovy
    // 90 the tangent is 1 and factor 1000 shows 1000; with fovy 60 it shows 1732.
    const double distance = factor / std::tan(fovy / 2.0 * kPi / 180);
    return QStringLiteral("/tan(") + QString::number(fovy) + QStringLiteral("ﾟ/2)=") +
           FormatNumber(distance, QStringLiteral("0")) + QStringLiteral(" mmまで近づく");
}

WalkRangeForm::WalkRangeForm(WalkAimState &settings, QWidget *parent) : QDialog(parent), m_settings(settings)
{
    setWindowTitle(QStringLiteral("ウォークスルーの接近距離調整(テスト用)"));
    setModal(true);
    auto *grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        m_option[std::size_t(i)] = new QRadioButton(this);
        m_label[std::size_t(i)] = new QLabel(this);
        grid->addWidget(m_option[std::size_t(i)], i, 0);
        grid->addWidget(m_label[std::size_t(i)], i, 2);
    }
    // The third row gets no box, since its distance comes from the eye height.
    for (int i = 0; i < 2; ++i) {
        m_text[std::size_t(i)] = new QLineEdit(this);
        m_text[std::size_t(i)]->setMaximumWidth(80);
        grid->addWidget(m_text[std::size_t(i)], i, 1);
    }
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Form_Load
    const int mode = m_settings.g_WalkTestMode;
    // A stored mode outside 0 to 2 leaves all three buttons unchecked.
    for (int i = 0; i < 3; ++i)
        m_option[std::size_t(i)]->setChecked(i == mode);
    m_text[0]->setText(QString::number(double(m_settings.g_WalkTestRange1)));
    m_text[1]->setText(QString::number(double(m_settings.g_WalkTestRange2)));
    m_label[0]->setText(QStringLiteral("mmまで近づく"));
    m_label[1]->setText(FactorLabel(m_settings.g_WalkTestFovy, m_settings.g_WalkTestRange2));
    m_label[2]->setText(QStringLiteral("目線高さ/tan(") + QString::number(m_settings.g_WalkTestFovy) +
                        QStringLiteral("ﾟ/2)mm まで近づく"));

    // Connected after the boxes are filled, so loading does not fire it; the first label is set
    // directly above.
    connect(m_text[1], &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

WalkRangeForm::~WalkRangeForm() = default;

void WalkRangeForm::Text1_Change()
{
    m_label[1]->setText(FactorLabel(m_settings.g_WalkTestFovy, LeadingNumber(m_text[1]->text())));
}

void WalkRangeForm::OKButton_Click()
{
    // The buttons share one parent and exclude each other, so at most one index is stored; with
    // none checked the old mode stays.
    for (int i = 0; i < 3; ++i)
        if (m_option[std::size_t(i)]->isChecked())
            m_settings.g_WalkTestMode = qint16(i);
    // The settings are written before accept() closes the dialog, so a caller finds them updated
    // when it returns.
    m_settings.g_WalkTestRange1 = float(LeadingNumber(m_text[0]->text()));
    m_settings.g_WalkTestRange2 = float(LeadingNumber(m_text[1]->text()));
    accept();
}

void WalkRangeForm::CancelButton_Click()
{
    reject();
}

} // namespace sora
