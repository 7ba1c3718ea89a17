/*
 * Fills the display page from the environment values, the engine and the stored settings, and
 * writes the user's choices back. The constructor builds the controls and hands the form a load
 * step and an update step. Loading unpacks g_DragDrawFlags into three combos and clears two change
 * marks, which user actions set again. Updating packs the combos through dragDrawFlags, passes the
 * results to the environment values and the engine, and stores the drag flags and the modulation
 * only where their mark is set.
 */
#include "options/env_display_page.h"

#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "core/start/environment_values.h"
#include "options/env_main_form.h"

#include "qvi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace sora {

namespace {

// Label and combo become children of the page, which deletes them. The order of the items is part
// of the contract, because the page works with indexes and not with texts.
QComboBox *addCombo(QVBoxLayout &layout, QWidget &page, const QString &label, const QString &name,
                    const QStringList &items)
{
    layout.addWidget(new QLabel(label, &page));
    auto *combo = new QComboBox(&page);
    combo->setObjectName(name);
    combo->addItems(items);
    layout.addWidget(combo);
    return combo;
}

} // namespace

EnvDisplayPage::EnvDisplayPage(Env_MainForm &form, QWidget &page)
    : m_form(form)
{
    auto *layout = new QVBoxLayout(&page);
    m_dragPerse = addCombo(*layout, page, QStringLiteral("ドラッグ時のパース図の表示:"),
                           QStringLiteral("DragPerseModeCombo"),
                           {QStringLiteral("シェイディング、テクスチャともにオン（標準）"),
                            QStringLiteral("シェイディングのみオン"), QStringLiteral("ワイヤフレーム（描画省略しない）"),
                            QStringLiteral("ワイヤフレーム（形状を一部省略）"),
                            QStringLiteral("ワイヤフレーム（パーツを一部省略）")});
    // Index 0 stands for a set bit 4 here, while in the walk-through combo below it is index 1
    // that stands for a set bit 8.
    m_syncro = addCombo(*layout, page, QStringLiteral("三面図とパース図の同期:"),
                        QStringLiteral("SyncroDrawModeCombo"),
                        {QStringLiteral("ドラッグ移動中、常に他の図面に反映（標準）"),
                         QStringLiteral("ドラッグ移動終了後に他の図面に反映")});
    m_walkPers = addCombo(*layout, page, QStringLiteral("ウォークスルー時のパース図の表示:"),
                          QStringLiteral("WalkPersModeCombo"),
                          {QStringLiteral("常にシェイディング、テクスチャともにオン（標準）"),
                           QStringLiteral("ウォークスルー時にも上の設定を用いる")});
    m_modulation = new QCheckBox(QStringLiteral("テクスチャに陰影を付ける"), &page);
    m_modulation->setObjectName(QStringLiteral("ModulationCheck"));
    layout->addWidget(m_modulation);
    layout->addStretch();

    // The colour adjustment is carried through, never shown.
    auto *adjust = new QGroupBox(&page);
    auto *adjustRow = new QHBoxLayout(adjust);
    m_ambient = new QLineEdit(adjust);
    m_diffuse = new QLineEdit(adjust);
    adjustRow->addWidget(m_ambient);
    adjustRow->addWidget(m_diffuse);
    adjust->hide();

    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so loading the
    // page does not mark it as changed. The same holds for clicked and setChecked on the box
    // below.
    for (QComboBox *combo : {m_dragPerse, m_syncro, m_walkPers})
        connect(combo, &QComboBox::activated, this, [this] { m_dragChanged = true; });
    connect(m_modulation, &QCheckBox::clicked, this, [this] { m_modulationChanged = true; });
    form.setGroupSteps(EnvGroup::Display, [this] { Env_LoadDisplay(); }, [this] { Env_UpdateDisplay(); });
}

void EnvDisplayPage::Env_LoadDisplay()
{
    const EnvironmentValues &values = m_form.services().environment;
    m_modulation->setVisible(values.g_GraphicLibrary != 1);
    const int flags = values.g_DragDrawFlags;
    m_syncro->setCurrentIndex((flags & 4) != 0 ? 0 : 1);
    m_walkPers->setCurrentIndex((flags & 8) != 0 ? 1 : 0);
    const int level = Qvi_GetLevelOfDetail();
    // Bit 1 wins over bit 2 and selects a wire-frame entry, whose place comes from the engine's
    // level: level 1 gives index 3. The clamp keeps an unexpected level inside the list, so level
    // 5 gives index 4, not 7.
    const int drag = (flags & 1) != 0 ? level + 2 : (flags & 2) != 0 ? 1 : 0;
    m_dragPerse->setCurrentIndex(std::clamp(drag, 0, m_dragPerse->count() - 1));
    // Read without writing a missing value: OK stores it only when the box was clicked.
    const RegistryKey environment(QLatin1String(env::Key));
    m_modulation->setChecked(PeekSetting(environment, env::ForceModulation).value_or(0) != 0);
    float ambient = 1, diffuse = 1;
    Qvi_GetColorAdjustParam(ambient, diffuse);
    m_ambient->setText(QString::number(double(ambient)));
    m_diffuse->setText(QString::number(double(diffuse)));
    m_dragChanged = m_modulationChanged = false;
}

int EnvDisplayPage::dragDrawFlags() const
{
    const int drag = m_dragPerse->currentIndex();
    // This is the inverse of the decoding in Env_LoadDisplay. Indexes 3, 0 and 1 give 1 + 0 + 4 +
    // 8 = 13. Which wire-frame entry was chosen is lost here, so the level of detail has to be
    // kept separately.
    return (drag >= 2 ? 1 : 0) + (drag == 1 ? 2 : 0) + (m_syncro->currentIndex() == 0 ? 4 : 0) +
           (m_walkPers->currentIndex() == 1 ? 8 : 0);
}

void EnvDisplayPage::Env_UpdateDisplay()
{
    EnvironmentValues &values = m_form.services().environment;
    // The running program gets the flags on every update. This has to come before the write of the
    // Shading setting below, which reads the value back from here.
    values.g_DragDrawFlags = qint16(dragDrawFlags());
    RegistryKey environment(QLatin1String(env::Key));
    const int drag = m_dragPerse->currentIndex();
    // Only entries 2 to 4 carry a level, so index 3 sets level 1. For the two shaded entries the
    // engine and the stored setting keep their previous level.
    if (drag >= 2) {
        Qvi_SetLevelOfDetail(drag - 2);
        environment.writeInt(QLatin1String(env::LODLevel.name), drag - 2);
    }
    if (m_dragChanged)
        environment.writeInt(QLatin1String(env::Shading.name), values.g_DragDrawFlags);
    if (m_modulationChanged) {
        const int modulation = m_modulation->isChecked() ? 1 : 0;
        environment.writeInt(QLatin1String(env::ForceModulation.name), modulation);
        Qvi_SetForceModulation(modulation);
    }
    // A box that holds no number gives back what was loaded.
    float ambient = 1, diffuse = 1;
    Qvi_GetColorAdjustParam(ambient, diffuse);
    // Each box is parsed on its own and sets ok afresh, so an unreadable ambient text does not
    // stop a valid diffuse value from being taken.
    bool ok = false;
    if (const float typed = m_ambient->text().toFloat(&ok); ok)
        ambient = typed;
    if (const float typed = m_diffuse->text().toFloat(&ok); ok)
        diffuse = typed;
    Qvi_SetColorAdjustParam(ambient, diffuse);
}

} // namespace sora
