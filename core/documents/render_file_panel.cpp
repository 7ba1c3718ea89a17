/*
 * Builds a column holding one check box; the answer is kept only in that widget, so it must be
 * read back while the panel still exists.
 */
#include "core/documents/render_file_panel.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace sora {

RenderFilePanel::RenderFilePanel(bool renderNow, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RenderFilePanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 0, 0);
    m_renderNow = new QCheckBox(QStringLiteral("すぐにレンダリングする"), this);
    m_renderNow->setObjectName(QStringLiteral("RenderNowCheck"));
    m_renderNow->setChecked(renderNow);
    layout->addWidget(m_renderNow);
    // Takes the spare height, so the check box stays at the top.
    layout->addStretch(1);
}

bool RenderFilePanel::renderNow() const { return m_renderNow->isChecked(); }

} // namespace sora
