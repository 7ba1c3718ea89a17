/*
 * Offers two radio buttons and maps the choice to 0 or 1; sharing the group box as parent makes
 * them exclusive.
 */
#include "shapes/section_type_frame.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace sora {

SectionTypeFrame::SectionTypeFrame(QWidget *parent)
    : QGroupBox(QStringLiteral("断面"), parent)
    , m_without(new QRadioButton(QStringLiteral("無し"), this))
    , m_with(new QRadioButton(QStringLiteral("有り"), this))
{
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_without);
    column->addWidget(m_with);
    m_without->setChecked(true);
    // Uses clicked rather than toggled, so setValue can load a value without reporting a user's
    // choice.
    for (QRadioButton *option : {m_without, m_with})
        connect(option, &QRadioButton::clicked, this, &SectionTypeFrame::clicked);
}

int SectionTypeFrame::value() const { return m_without->isChecked() ? 0 : 1; }

void SectionTypeFrame::setValue(int sectionType) { (sectionType == 0 ? m_without : m_with)->setChecked(true); }

} // namespace sora
