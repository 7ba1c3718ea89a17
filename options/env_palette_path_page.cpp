/*
 * Edits three lists of folders, one for each palette kind, of which a stack shows one at a time.
 * The combo's index picks the list, and the click handlers work on the shown list only. Loading
 * reads numbered registry values into the lists and clears the changed flag; the buttons then edit
 * the lists alone and set the flag; updating writes all three lists back if it is set. After every
 * button click the button states are worked out again.
 */
#include "options/env_palette_path_page.h"

#include "core/basics/message_presenter.h"
#include "core/settings/registry_key.h"
#include "core/settings/registry_layout.h"
#include "options/env_folder_list.h"
#include "options/env_main_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sora {

namespace {

// The order is that of the combo entries and of m_lists: the same index means the same kind in all
// three.
constexpr std::array<const char *, 3> KindNames{layout::PartsLibDir, layout::ColorLibDir, layout::TextureLibDir};

QString valueName(int kind, int index) { return QLatin1String(KindNames[std::size_t(kind)]) + QString::number(index); }

} // namespace

EnvPalettePathPage::EnvPalettePathPage(Env_MainForm &form, QWidget &page)
    : m_form(form)
{
    auto *layout = new QVBoxLayout(&page);
    auto *top = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("パレットのパス："), &page);
    label->setObjectName(QStringLiteral("Label8"));
    top->addWidget(label);
    m_combo = new QComboBox(&page);
    m_combo->setObjectName(QStringLiteral("PalCombo"));
    m_combo->addItems({QStringLiteral("パーツ"), QStringLiteral("色"), QStringLiteral("テクスチャ")});
    top->addWidget(m_combo);
    top->addStretch();
    layout->addLayout(top);
    auto *row = new QHBoxLayout;
    m_stack = new QStackedWidget(&page);
    for (int kind = 0; kind < 3; ++kind) {
        auto *list = new QListWidget(m_stack);
        list->setObjectName(QStringLiteral("PalList%1").arg(kind));
        m_lists[std::size_t(kind)] = list;
        m_stack->addWidget(list);
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { PalList_Click(); });
    }
    row->addWidget(m_stack, 1);
    m_buttons = new EnvFolderButtons(page, *row, QStringLiteral("PalPathCommand"),
                                     [this](int index) { PalPathCommand_Click(index); });
    layout->addLayout(row);
    // Connected after the combo is filled: adding the first entry moves the index from -1 to 0,
    // and the handler would then use the stack and the buttons before they exist.
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this] { PalCombo_Click(); });

    form.setGroupSteps(EnvGroup::PalPath, [this] { Env_LoadPalPath(); }, [this] { Env_UpdatePalPath(); });
}

QPushButton &EnvPalettePathPage::palPathCommand(int index) const { return m_buttons->button(index); }
QListWidget &EnvPalettePathPage::shown() const { return *m_lists[std::size_t(std::max(0, m_combo->currentIndex()))]; }

void EnvPalettePathPage::Env_LoadPalPath()
{
    m_changed = false;
    RegistryKey user(QLatin1String(layout::Directories));
    for (int kind = 0; kind < 3; ++kind) {
        QListWidget &list = *m_lists[std::size_t(kind)];
        list.clear();
        const QString first = valueName(kind, 0);
        // The machine-wide key is looked at only when the user has no first folder. Just that one
        // folder is copied, so the loop below reads it like any stored one.
        if (!user.has(first) && RegistryKey::check(QLatin1String(layout::Directories), RegistryKey::Machine) == 0) {
            const RegistryKey machine(QLatin1String(layout::Directories), RegistryKey::Machine);
            if (const std::optional<QString> folder = machine.readString(first))
                user.writeString(first, *folder);
        }
        for (int i = 0; i < PaletteFolderLimit; ++i) {
            const std::optional<QString> folder = user.readString(valueName(kind, i));
            // The first missing number ends the kind: with 0, 1 and 3 stored, only two folders are
            // listed.
            if (!folder)
                break;
            list.addItem(*folder);
        }
    }
    // setCurrentIndex() signals only a real change, so the handler is called directly when the
    // parts are already chosen.
    if (m_combo->currentIndex() != 0)
        m_combo->setCurrentIndex(0);
    else
        PalCombo_Click();
}

void EnvPalettePathPage::PalCombo_Click()
{
    m_stack->setCurrentIndex(std::max(0, m_combo->currentIndex()));
    shown().clearSelection();
    shown().setCurrentRow(-1);
    PalList_Click();
}

void EnvPalettePathPage::PalList_Click()
{
    const QListWidget &list = shown();
    m_buttons->follow(list);
    // Comes after follow() so that this rule has the last word: a single folder cannot be deleted,
    // even when selected.
    if (list.count() <= 1)
        m_buttons->button(EnvFolderButtons::Delete).setEnabled(false);
}

void EnvPalettePathPage::PalPathCommand_Click(int index)
{
    EnvDialogServices &s = m_form.services();
    QListWidget &list = shown();
    const int row = SelectedRow(list);
    switch (index) {
    case EnvFolderButtons::Add: {
        if (list.count() >= PaletteFolderLimit) {
            s.messages.show(s.productTitle, QStringLiteral("設定できるフォルダ数は10個です。"),
                            MessagePresenter::Icon::None, MessagePresenter::Buttons::Ok);
            break;
        }
        QString folder;
        if (!s.GetDir || s.GetDir(folder) != 1 || folder.trimmed().isEmpty())
            break;
        // Without a selected row the folder goes to the end; otherwise the row decides where
        // InsertFolder() puts it.
        if (row < 0) {
            list.addItem(folder);
            list.clearSelection();
        } else {
            InsertFolder(list, row, folder);
        }
        m_changed = true;
        break;
    }
    case EnvFolderButtons::Change: {
        if (row < 0)
            break;
        QString folder = list.item(row)->text();
        if (!s.GetSaveDir || s.GetSaveDir(folder) != 1 || folder.trimmed().isEmpty())
            break;
        list.item(row)->setText(folder);
        list.setCurrentRow(row);
        m_changed = true;
        break;
    }
    case EnvFolderButtons::Delete:
        // The count is checked here too, as this public method can be called without the button.
        if (row < 0 || list.count() <= 1)
            break;
        delete list.takeItem(row);
        list.clearSelection();
        m_changed = true;
        break;
    case EnvFolderButtons::Up:
        if (row < 1)
            break;
        MoveFolder(list, row, row - 1);
        m_changed = true;
        break;
    case EnvFolderButtons::Down:
        if (row < 0 || row + 1 >= list.count())
            break;
        MoveFolder(list, row, row + 1);
        m_changed = true;
        break;
    default:
        break;
    }
    PalList_Click();
}

void EnvPalettePathPage::Env_UpdatePalPath()
{
    if (!m_changed)
        return;
    RegistryKey directories(QLatin1String(layout::Directories));
    for (int kind = 0; kind < 3; ++kind) {
        const QListWidget &list = *m_lists[std::size_t(kind)];
        for (int i = 0; i < PaletteFolderLimit; ++i) {
            const QString name = valueName(kind, i);
            // A list of 3 writes the numbers 0 to 2 and removes 3 to 9; a leftover 3 would come
            // back at the next load. A failure ends this kind, and the next kind is still stored.
            if (i < list.count()) {
                if (directories.writeString(name, list.item(i)->text()) != 0)
                    break;
            } else if (directories.remove(name) != 0) {
                break;
            }
        }
    }
    if (m_form.services().Mai_UpdateTab)
        m_form.services().Mai_UpdateTab();
}

} // namespace sora
