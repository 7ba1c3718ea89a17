/*
 * Maps two integer switches to one combo of three entries and back. Loading sets the entry from
 * the switches in memory; updating does the reverse and stores both in the registry, but only
 * after the user picked an entry.
 */
#include "options/env_walk_page.h"

#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "core/start/environment_values.h"
#include "options/env_main_form.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace sora {

EnvWalkPage::EnvWalkPage(Env_MainForm &form, QWidget &page)
    : m_form(form)
{
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(new QLabel(QStringLiteral("ウォークスルーの操作方法:"), &page));
    m_combo = new QComboBox(&page);
    m_combo->setObjectName(QStringLiteral("WalkOperationCombo"));
    m_combo->addItems({QStringLiteral("左クリックでそこまで進む、右クリックでそちらを見る（標準）"),
                       QStringLiteral("ドラッグ操作－クリックで動作開始、ダブルクリックでワープ"),
                       QStringLiteral("ドラッグ操作－ダブルクリックで動作開始、ワープ機能なし")});
    layout->addWidget(m_combo);
    layout->addStretch();
    // The activated signal comes only from the user's choice, so setting the index while loading
    // does not mark a change.
    connect(m_combo, &QComboBox::activated, this, [this] { m_changed = true; });
    form.setGroupSteps(EnvGroup::WalkOperation, [this] { Env_LoadWalkOperation(); },
                       [this] { Env_UpdateWalkOperation(); });
}

void EnvWalkPage::Env_LoadWalkOperation()
{
    const EnvironmentValues &values = m_form.services().environment;
    // g_WalkOperateMode wins: with both switches 1 the entry is 0, with 0 and 1 it is 1, with both
    // 0 it is 2.
    m_combo->setCurrentIndex(values.g_WalkOperateMode == 1 ? 0 : values.g_WalkClickMode == 1 ? 1 : 2);
    m_changed = false;
}

void EnvWalkPage::Env_UpdateWalkOperation()
{
    if (!m_changed)
        return;
    EnvironmentValues &values = m_form.services().environment;
    const int entry = m_combo->currentIndex();
    if (entry == 0) {
        // g_WalkClickMode is left alone here and stored as it was.
        values.g_WalkOperateMode = 1;
    } else {
        values.g_WalkOperateMode = 0;
        values.g_WalkClickMode = entry == 1 ? 1 : 0;
    }
    RegistryKey environment(QLatin1String(env::Key));
    environment.writeInt(QLatin1String(env::WalkClickMode.name), values.g_WalkClickMode);
    environment.writeInt(QLatin1String(env::WalkOperateMode.name), values.g_WalkOperateMode);
}

} // namespace sora
