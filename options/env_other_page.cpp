/*
 * Shows five check boxes and keeps a hidden sixth, and moves their states between the dialog and
 * three places: registry values, a pair of view services and the navigation switches in memory.
 * The constructor registers the load and update steps with the form for the Other group. Loading
 * must come before updating, since updating writes every box back, whether it was touched or not.
 */
#include "options/env_other_page.h"

#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "core/start/environment_values.h"
#include "options/env_main_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace sora {

namespace {

// Appends a check box to the layout, preceded by a heading label unless the heading is empty. The
// page is the parent of both widgets and deletes them.
QCheckBox *addCheck(QVBoxLayout &layout, QWidget &page, const QString &heading, const QString &text,
                    const QString &name)
{
    if (!heading.isEmpty())
        layout.addWidget(new QLabel(heading, &page));
    auto *check = new QCheckBox(text, &page);
    check->setObjectName(name);
    layout.addWidget(check);
    return check;
}

} // namespace

EnvOtherPage::EnvOtherPage(Env_MainForm &form, QWidget &page)
    : m_form(form)
{
    auto *layout = new QVBoxLayout(&page);
    m_inet = addCheck(*layout, page, QStringLiteral("ブラウザからのドラッグ＆ドロップ時："),
                      QStringLiteral("自動的にダウンロードを開始する"), QStringLiteral("InetDialogCheck"));
    m_wizard = addCheck(*layout, page, QStringLiteral("間取り再編集時："), QStringLiteral("編集確認を行う"),
                        QStringLiteral("WizardDialogCheck"));
    m_twoPoint = addCheck(*layout, page, QStringLiteral("２点指示視点設定時："),
                          QStringLiteral("操作方法ガイドを表示する"), QStringLiteral("ShowTwoPointDialogCheck"));
    m_navi[0] = addCheck(*layout, page, QStringLiteral("ナビとの連動："),
                         QStringLiteral("ナビ切替と連動してウィンドウ分割状態を変える"),
                         QStringLiteral("LinkWithNaviCheck0"));
    // No heading: this box belongs under the one of the box before it.
    m_navi[1] = addCheck(*layout, page, QString(), QStringLiteral("ナビ切替と連動して視点位置を変える"),
                         QStringLiteral("LinkWithNaviCheck1"));
    layout->addStretch();
    // Carried as loaded, never shown.
    m_pelnor = new QCheckBox(QStringLiteral("ペルノア互換を行う"), &page);
    m_pelnor->hide();

    form.setGroupSteps(EnvGroup::Other, [this] { Env_LoadOther(); }, [this] { Env_UpdateOther(); });
}

void EnvOtherPage::Env_LoadOther()
{
    EnvDialogServices &s = m_form.services();
    {
        RegistryKey environment(QLatin1String(env::Key));
        // A stored number other than 0 counts as on; the update writes 1 for it, so a stored 2
        // becomes 1.
        m_wizard->setChecked(ReadSetting(environment, env::ShowWizardDeleteDialog) != 0);
        m_inet->setChecked(ReadSetting(environment, env::AutoDownload) != 0);
        m_pelnor->setChecked(ReadSetting(environment, env::PelnorCompatible) != 0);
    }
    // The service may be unset; the box is then unchecked.
    m_twoPoint->setChecked(s.Viw_GetShowTwoViewDialog && s.Viw_GetShowTwoViewDialog());
    for (std::size_t i = 0; i < m_navi.size(); ++i)
        m_navi[i]->setChecked(s.environment.g_LinkWithNavi[i] != 0);
}

void EnvOtherPage::Env_UpdateOther()
{
    EnvDialogServices &s = m_form.services();
    {
        RegistryKey environment(QLatin1String(env::Key));
        environment.writeInt(QLatin1String(env::ShowWizardDeleteDialog.name), m_wizard->isChecked() ? 1 : 0);
        environment.writeInt(QLatin1String(env::AutoDownload.name), m_inet->isChecked() ? 1 : 0);
        // The hidden box hands back what was loaded, so the stored switch keeps its on or off
        // state.
        environment.writeInt(QLatin1String(env::PelnorCompatible.name), m_pelnor->isChecked() ? 1 : 0);
    }
    if (s.Viw_SetShowTwoViewDialog)
        s.Viw_SetShowTwoViewDialog(m_twoPoint->isChecked());
    for (std::size_t i = 0; i < m_navi.size(); ++i)
        s.environment.g_LinkWithNavi[i] = m_navi[i]->isChecked() ? 1 : 0;
}

} // namespace sora
