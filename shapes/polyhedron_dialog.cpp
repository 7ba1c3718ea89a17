#include "shapes/polyhedron_dialog.h"

#include "core/dialogs/edit_dialog_buttons.h"

#include "qvi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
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
    // The focus keys: every control sees them first, but the name, which
    // may well hold a P or a U.
    for (QWidget *control : findChildren<QWidget *>())
        if (control != &nameBox() && control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(this);
}

bool PolyhedronDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != &nameBox()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        QPushButton *to = key->key() == Qt::Key_P   ? buttons().previewButton()
                          : key->key() == Qt::Key_U ? buttons().restoreButton()
                                                    : nullptr;
        if (to && !key->modifiers().testFlag(Qt::AltModifier)) {
            // Only the focus moves: the button is not pressed, and the letter
            // is typed nowhere.
            if (to->isEnabled())
                to->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return ShapePropertyDialog::eventFilter(watched, event);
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
