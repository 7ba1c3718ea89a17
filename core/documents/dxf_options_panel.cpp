/*
 * Builds a Qt widget from a set of DXF import options and reads the same options back from its
 * controls. The constructor fills three check boxes and a unit list once, and options() takes
 * their present state, so nothing is written back to the caller's struct.
 */
#include "core/documents/dxf_options_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace sora {

DxfOptionsPanel::DxfOptionsPanel(const DxfImportOptions &options, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DxfOptionsPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 0, 0);

    auto *entities = new QGroupBox(QStringLiteral("読み込む要素"), this);
    auto *entityLayout = new QVBoxLayout(entities);
    // The object name lets other code find a box with findChild, independent of its Japanese
    // caption. A nonzero value ticks the box.
    auto addSwitch = [&](const char *name, const QString &caption, int on) {
        auto *box = new QCheckBox(caption, entities);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(on != 0);
        entityLayout->addWidget(box);
        return box;
    };
    m_face = addSwitch("DxfFace", QStringLiteral("3Dフェース (3DFACE)"), options.face);
    m_poly = addSwitch("DxfPoly", QStringLiteral("ポリフェースメッシュ"), options.poly);
    m_mesh = addSwitch("DxfMesh", QStringLiteral("ポリゴンメッシュ"), options.mesh);
    layout->addWidget(entities);

    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("ファイルの単位"), this));
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("DxfUnit"));
    // The position in this list is the unit number itself, so the order must stay 0 mm, 1 cm, 2 m,
    // 3 inch.
    m_unit->addItems({QStringLiteral("ミリメートル (mm)"), QStringLiteral("センチメートル (cm)"),
                      QStringLiteral("メートル (m)"), QStringLiteral("インチ (inch)")});
    // A unit of 7 or -1 selects entry 1, so options() later returns 1.
    m_unit->setCurrentIndex(options.unit >= 0 && options.unit <= 3 ? options.unit : 1);
    layout->addWidget(m_unit);
    layout->addStretch(1);
}

DxfImportOptions DxfOptionsPanel::options() const
{
    DxfImportOptions o;
    o.face = m_face->isChecked() ? 1 : 0;
    o.poly = m_poly->isChecked() ? 1 : 0;
    o.mesh = m_mesh->isChecked() ? 1 : 0;
    o.unit = m_unit->currentIndex();
    return o;
}

} // namespace sora
