/*
 * Mirrors the engine's user search list in a list widget, row for row. Each button edit goes to
 * the engine and then to the widget, so a row number must mean the same folder in both. Loading
 * fills the widget from the engine, and updating stores the engine's folders, not the widget's
 * text. Since the engine is edited at once, the page also registers a cancel step that loads the
 * stored list again.
 */
#include "options/env_search_path_page.h"

#include "core/settings/registry_key.h"
#include "core/settings/registry_layout.h"
#include "core/settings/search_paths.h"
#include "options/env_folder_list.h"
#include "options/env_main_form.h"

#include "qvi.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace sora {

namespace {
constexpr int UserList = 1;
} // namespace

EnvSearchPathPage::EnvSearchPathPage(Env_MainForm &form, QWidget &page)
    : m_form(form)
{
    auto *layout = new QHBoxLayout(&page);
    m_list = new QListWidget(&page);
    m_list->setObjectName(QStringLiteral("PathList"));
    layout->addWidget(m_list, 1);
    m_buttons = new EnvFolderButtons(page, *layout, QStringLiteral("PathCommand"),
                                     [this](int index) { PathCommand_Click(index); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { PathList_Click(); });

    form.setGroupSteps(EnvGroup::SearchPath, [this] { Env_LoadSearchPath(); }, [this] { Env_UpdateSearchPath(); });
    // The engine's list was edited in place: it takes the stored one again.
    form.addCancelStep([] { LoadSearchPaths(); });
    connect(&form, &Env_MainForm::pageSelected, this, [this](int selected) {
        // Coming to this page starts with no row selected, so Add does not use a row left over
        // from an earlier visit.
        if (selected == EnvSearchPathPageIndex) {
            m_list->clearSelection();
            m_list->setCurrentRow(-1);
            PathList_Click();
        }
    });
}

QPushButton &EnvSearchPathPage::pathCommand(int index) const { return m_buttons->button(index); }

void EnvSearchPathPage::Env_LoadSearchPath()
{
    m_changed = false;
    m_list->clear();
    const int count = Qvi_GetSearchPathNum(UserList);
    for (int i = 0; i < count; ++i) {
        QString folder;
        Qvi_GetSearchPath(UserList, i, folder);
        m_list->addItem(folder.trimmed());
    }
    PathList_Click();
}

void EnvSearchPathPage::Env_UpdateSearchPath()
{
    if (!m_changed)
        return;
    RegistryKey directories(QLatin1String(layout::Directories));
    // The count is written with the folders, which are numbered from 0: two folders give a count
    // of 2 and the numbers 0 and 1.
    const int count = Qvi_GetSearchPathNum(UserList);
    directories.writeInt(QLatin1String(layout::SearchPathNum.name), count);
    for (int i = 0; i < count; ++i) {
        QString folder;
        Qvi_GetSearchPath(UserList, i, folder);
        directories.writeString(QLatin1String(layout::SearchPath) + QString::number(i), folder);
    }
}

void EnvSearchPathPage::PathCommand_Click(int index)
{
    EnvDialogServices &s = m_form.services();
    const int row = SelectedRow(*m_list);
    switch (index) {
    case EnvFolderButtons::Add: {
        QString folder;
        if (!s.GetDir || s.GetDir(folder) != 1 || folder.trimmed().isEmpty())
            break;
        if (const int listed = Qvi_FindSearchPath(UserList, folder); listed >= 0) {
            m_list->setCurrentRow(listed);
            break;
        }
        // The engine goes first. When it returns anything but 0 the widget is left alone, so the
        // rows still match.
        if (Qvi_SetSearchPath(UserList, row, folder) != 0)
            break;
        InsertFolder(*m_list, row, folder);
        m_changed = true;
        break;
    }
    case EnvFolderButtons::Change: {
        if (row < 0)
            break;
        QString folder = m_list->item(row)->text();
        if (!s.GetDir || s.GetDir(folder) != 1 || folder.trimmed().isEmpty())
            break;
        // A match on the row itself is let through, so a folder can be replaced by another
        // spelling that the engine takes for the same one.
        if (const int listed = Qvi_FindSearchPath(UserList, folder); listed >= 0 && listed != row) {
            m_list->setCurrentRow(listed);
            break;
        }
        if (Qvi_ChangeSearchPath(UserList, row, folder) != 0)
            break;
        m_list->item(row)->setText(folder);
        m_list->setCurrentRow(row);
        m_changed = true;
        break;
    }
    case EnvFolderButtons::Delete:
        if (row < 0)
            break;
        Qvi_DeleteSearchPath(UserList, row);
        delete m_list->takeItem(row);
        m_list->clearSelection();
        m_changed = true;
        break;
    case EnvFolderButtons::Up:
        if (row < 1)
            break;
        // The test above keeps row - 1 from going below 0; the engine and the widget move the same
        // pair.
        Qvi_SwapSearchPath(UserList, row, row - 1);
        MoveFolder(*m_list, row, row - 1);
        m_changed = true;
        break;
    case EnvFolderButtons::Down:
        if (row < 0 || row + 1 >= m_list->count())
            break;
        Qvi_SwapSearchPath(UserList, row, row + 1);
        MoveFolder(*m_list, row, row + 1);
        m_changed = true;
        break;
    default:
        break;
    }
    // Also reached after a refused or cancelled click, so the buttons fit the selection, which a
    // folder already listed may have moved.
    PathList_Click();
}

void EnvSearchPathPage::PathList_Click() { m_buttons->follow(*m_list); }

} // namespace sora
