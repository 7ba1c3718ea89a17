#include "shapes/polyhedron_dialog.h"

#include "qvi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sora {

PolyhedronDialog::PolyhedronDialog(Services services, ShapeDialogHooks hooks)
    : ShapePropertyDialog(QStringLiteral("多面体プロパティ"),
                          {QStringLiteral("幅"), QStringLiteral("奥行"), QStringLiteral("高さ")}, services,
                          std::move(hooks))
    , m_smooth(new QCheckBox(QStringLiteral("スムーズ化"), this))
    , m_backCulling(new QCheckBox(QStringLiteral("裏向き面を表示しない"), this))
{
    auto *switches = new QHBoxLayout;
    parameterArea().addLayout(switches);
    switches->addWidget(m_smooth);
    switches->addWidget(m_backCulling);
    switches->addStretch();
    // A switch reaches the record at the next reading, the shape at Preview or OK.
    for (QCheckBox *box : {m_smooth, m_backCulling})
        connect(box, &QCheckBox::clicked, this, [this] { edited(); });
}

PolyhedronDialog::~PolyhedronDialog() = default;

void PolyhedronDialog::Mdl_LoadParam()
{
    Qvi_GetPolygonParameter(model(), shape(), m_param.smoothing, m_param.backFacesHidden);
    m_kept = m_param;
}

void PolyhedronDialog::Mdl_StoreParam()
{
    Qvi_SetPolygonParameter(model(), shape(), m_param.smoothing, m_param.backFacesHidden);
}

void PolyhedronDialog::readParameters()
{
    m_param.smoothing = m_smooth->isChecked() ? 1 : 0;
    m_param.backFacesHidden = m_backCulling->isChecked() ? 1 : 0;
}

void PolyhedronDialog::showParameters()
{
    m_smooth->setChecked(m_param.smoothing != 0);
    m_backCulling->setChecked(m_param.backFacesHidden != 0);
}

} // namespace sora
