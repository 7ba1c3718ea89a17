/*
 * Builds the pop-up menu for one palette file and carries out the entry chosen. A right press
 * prepares the property dialog and remembers folder and name; the entry index then decides which
 * dialog or deletion runs on that remembered file. The palette kind is asked of the program again
 * at each step, since it selects the property dialog, the move mode and the wording of messages.
 * The dialogs are created on first use and kept, so each one must be filled again before it is
 * shown.
 */
#include "palette_item_commands.h"

#include "core/basics/file_util_class.h"
#include "core/basics/message_presenter.h"
#include "core/basics/path_helpers.h"
#include "library/file_property_dialog.h"
#include "library/library_folder_lists.h"
#include "library/palette_class.h"
#include "library/parts_move_dialog.h"
#include "library/parts_rename_form.h"
#include "library/pro_parts_dialog.h"
#include "library/pro_tex_dialog.h"
#include "core/start/palette_requests.h"
#include "panes/drop_payload.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace sora {

namespace {

// A null caption marks a separator line.
struct MenuEntry {
    const char *caption;
    bool onlyWritable; ///< enabled only for a file that is not read-only
};

// The position in this table is the entry's index in ContSub_Click. The separator takes index 4,
// so delete is 5; inserting a row means changing the switch there as well.
constexpr MenuEntry kEntries[] = {
    {"他の分類へ移動(&M)...", true}, {"他の分類へコピー(&C)...", false}, {"名称の変更(&N)...", true},
    {"プロパティ(&P)...", false},    {nullptr, false},                 {"削除(&D)", true},
};

} // namespace

PaletteItemCommands::PaletteItemCommands(Parts parts, Services services)
    : m_p(parts)
    , m_s(std::move(services))
    , m_menu(std::make_unique<QMenu>())
{
    m_menu->setObjectName(QStringLiteral("ContPalMenu"));
    // The default runs the menu in its own event loop and returns the chosen action, or null when
    // the menu is dismissed.
    runMenu = [](QMenu &menu, QPoint at) { return menu.exec(at); };
}

PaletteItemCommands::~PaletteItemCommands() = default;

Pro_PartsDialog &PaletteItemCommands::partsProperties()
{
    if (!m_partsProperties)
        m_partsProperties = std::make_unique<Pro_PartsDialog>(
            FilePropertyServices{m_p.assets, m_p.environment, m_p.messages, m_p.program}, m_p.window);
    return *m_partsProperties;
}

// Unlike the parts dialog, this one is also given the palette's current texture.
Pro_TexDialog &PaletteItemCommands::textureProperties()
{
    if (!m_textureProperties)
        m_textureProperties = std::make_unique<Pro_TexDialog>(
            FilePropertyServices{m_p.assets, m_p.environment, m_p.messages, m_p.program}, m_p.paletteTexture, m_p.window);
    return *m_textureProperties;
}

PartsReNameForm &PaletteItemCommands::renameForm()
{
    if (!m_renameForm)
        m_renameForm = std::make_unique<PartsReNameForm>(m_p.messages, m_p.window);
    return *m_renameForm;
}

PartsMoveDialog &PaletteItemCommands::moveDialog()
{
    if (!m_moveDialog)
        m_moveDialog = std::make_unique<PartsMoveDialog>(m_p.folderLists, m_p.messages, m_p.assets, m_p.window);
    return *m_moveDialog;
}

void PaletteItemCommands::showItemMenu(int file, QPoint at)
{
    const int kind = m_p.program.palette().paletteType();
    const QString folder = WithTrailingSlash(m_p.model.CurFilePath(file).value_or(QString()));
    const QString name = m_p.model.CurFileName(file).value_or(QString());
    const int tab = m_p.model.TabPos();
    // The property dialog is filled now because entry 3 only executes it. Any kind other than
    // textures and parts gets no menu at all.
    if (kind == PaletteKind::Textures)
        textureProperties().InitDialog(tab, file, folder, name);
    else if (kind == PaletteKind::Parts)
        partsProperties().InitDialog(tab, file, folder, name);
    else
        return;
    Pal_ShowItemMenu(folder, name, at);
}

QString PaletteItemCommands::KindWord(int paletteType)
{
    switch (paletteType) {
    case PaletteKind::Textures: return QStringLiteral("テクスチャ");
    case PaletteKind::Parts: return QStringLiteral("パーツ");
    default: return {};
    }
}

void PaletteItemCommands::Pal_ShowItemMenu(const QString &folder, const QString &fileName, QPoint at)
{
    // The trailing slash lets the path be formed by plain joining, here and in deleteFile.
    m_folder = WithTrailingSlash(folder);
    m_fileName = fileName;
    // Read each time the menu opens, so a changed file attribute shows at the next right press.
    const bool locked = HasReadOnlyAttribute(m_folder + fileName);
    m_menu->clear();
    for (int index = 0; index < int(std::size(kEntries)); ++index) {
        const MenuEntry &entry = kEntries[index];
        if (!entry.caption) {
            m_menu->addSeparator();
            continue;
        }
        QAction *action = m_menu->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QStringLiteral("ContSub(%1)").arg(index));
        action->setEnabled(!(entry.onlyWritable && locked));
        // The table index travels with the action, so the separator does not shift the numbering.
        action->setData(index);
    }
    // An empty runMenu counts as a dismissed menu.
    if (QAction *chosen = runMenu ? runMenu(*m_menu, at) : nullptr)
        ContSub_Click(chosen->data().toInt());
}

void PaletteItemCommands::ContSub_Click(int index)
{
    const int kind = m_p.program.palette().paletteType();
    if (kind != PaletteKind::Textures && kind != PaletteKind::Parts)
        return;
    switch (index) {
    // Entries 0 and 1 share one path; only index 0 moves the file.
    case 0:
    case 1:
        moveOrCopy(index == 0);
        break;
    case 2:
        renameForm().InitDialog(kind, m_folder, m_fileName);
        renameForm().exec();
        break;
    case 3:
        if (kind == PaletteKind::Textures)
            textureProperties().exec();
        else
            partsProperties().exec();
        break;
    case 5:
        deleteFile();
        break;
    default:
        break;
    }
    // Reached after a cancelled dialog or a refused deletion too, because the commands do not
    // report back whether the disk changed.
    if (m_s.Pal_ShowFolder)
        m_s.Pal_ShowFolder();
}

void PaletteItemCommands::moveOrCopy(bool move)
{
    PartsMoveDialog &dialog = moveDialog();
    // The dialog is kept between uses, so it is cleared before the categories of the current
    // palette are added to it.
    dialog.ClearDialog(m_folder);
    for (int tab = 0; tab < m_p.model.TabNum(); ++tab)
        dialog.addPartsGruop(m_s.tabCaption ? m_s.tabCaption(tab) : QString(),
                             m_p.model.TabPath(tab).value_or(QString()));
    const bool textures = m_p.program.palette().paletteType() == PaletteKind::Textures;
    // The mode number joins kind and action: parts give 1 for move and 2 for copy, textures 3 for
    // move and 4 for copy.
    const int mode = textures ? (move ? 3 : 4) : (move ? 1 : 2);
    // The file's own category is named as the dialog names the categories it offers.
    const QString category = LibraryFolderLists::TabCaption(WithoutTrailingSlash(m_folder));
    dialog.InitDialog(mode, m_fileName, m_s.topText ? m_s.topText() : QString(), category);
    dialog.exec();
}

void PaletteItemCommands::deleteFile()
{
    const QString path = m_folder + m_fileName;
    const QString kind = KindWord(m_p.program.palette().paletteType());
    const QString named = QStringLiteral("「選択した%1 %2」").arg(kind, m_fileName);
    const QString title = QStringLiteral("確認");
    // The file may have gone since the menu was shown, so existence is tested before anything is
    // asked.
    if (!QFileInfo::exists(path)) {
        m_p.messages.show(title, named + QStringLiteral("が、\n見つかりません。"), MessagePresenter::Icon::Warning,
                        MessagePresenter::Buttons::Ok);
        return;
    }
    // The menu disables delete for such a file, but the attribute may have changed since, and
    // ContSub_Click can be called directly.
    if (HasReadOnlyAttribute(path)) {
        m_p.messages.show(title, named + QStringLiteral("は、\n読み取り専用ファイルのため削除できません。"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    }
    // No is the default button, and any answer but Yes keeps the file.
    if (m_p.messages.show(title, named + QStringLiteral("を、パレットから削除します。\nこの操作は元に戻すことができません。"),
                        MessagePresenter::Icon::Question, MessagePresenter::Buttons::YesNoDefaultNo)
        != MessagePresenter::Answer::Yes)
        return;
    // A file the system keeps is reported, never taken for deleted.
    if (!QFile::remove(path))
        m_p.messages.show(title, named + QStringLiteral("は、\n削除できません。"), MessagePresenter::Icon::Warning,
                        MessagePresenter::Buttons::Ok);
}

} // namespace sora
