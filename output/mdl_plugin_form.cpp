/*
 * Shows the plug-ins of a table in a modal list and copies the chosen entry out to the caller. The
 * list is filled in table order, so a row number is also the index into the table's entries.
 */
#include "output/mdl_plugin_form.h"

#include "core/dialogs/ok_cancel_buttons.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace sora {

Mdl_PluginForm::Mdl_PluginForm(PluginTable &table, QWidget *parent)
    : QDialog(parent)
    , m_table(table)
{
    setWindowTitle(QStringLiteral("プラグイン選択"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("PluginNameList"));
    layout->addWidget(m_list);
    addOkCancelButtons(*this, *layout);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // The table must be loaded before the list is filled from it.
    m_table.Mdl_LoadPluginInfo();
    Mdl_SetPluginList();
}

void Mdl_PluginForm::Mdl_SetPluginList()
{
    m_list->clear();
    for (const PluginEntry &entry : m_table.g_PluginEntries())
        m_list->addItem(entry.PluginName);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

int PluginSelect(PluginTable &table, QWidget *parent, PluginChoice &choice)
{
    auto form = std::make_unique<Mdl_PluginForm>(table, parent);
    const bool ok = form->exec() == QDialog::Accepted;
    const int count = table.g_PluginCount();
    // The empty table has to leave here: the clamp below would otherwise get an upper bound of -1,
    // under its lower bound.
    if (!ok || count == 0)
        return 0;
    // With three plug-ins, row -1 (no selection) becomes 0.
    const int index = std::clamp(form->PluginNameList()->currentRow(), 0, count - 1);
    const PluginEntry &entry = table.g_PluginEntries()[std::size_t(index)];
    choice.exePath = entry.ExePath;
    choice.scriptFile = QStringLiteral("~QRPLG.QRS");
    choice.id = entry.PluginID;
    choice.name = entry.PluginName;
    return 1;
}

} // namespace sora
