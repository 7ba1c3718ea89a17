/*
 * Turns the program state and the selection into a list of rows and lays that list over a fixed
 * pool of menu entries. menuState() and versionOf() pick the version, rows() describes it, and
 * fill() copies row n - 1 onto entry n. A click carries only an entry number, so
 * DemandMenuEntry_Click() builds the rows again to find the command, and both paths must keep
 * using the same rows(). Mai_InitPopupEntries() has to run before the menu is prepared, since
 * fill() skips entries that do not exist.
 */
#include "draw_area_popup_menu.h"
#include "core/start/program_numbers.h"

#include "core/basics/call_hook.h"
#include "core/start/program_context.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/menus/main_menus.h"
#include "core/start/view_requests.h"
#include "core/start/part_requests.h"

#include <QCursor>
#include <QMenu>

namespace sora {

namespace {

const QString kEntry = QStringLiteral("DemandMenuEntry");
const QString kSeparator = QStringLiteral("-");
const QString kClose = QStringLiteral("このメニューを閉じる(&X)");

/// Program states that decide the version themselves.
constexpr int CreationArmedState = 12;

/// Captions start with blanks that indent them under the entry above.
QString indented(int blanks, const QString &caption) { return QString(blanks, QLatin1Char(' ')) + caption; }

} // namespace

// One line of the menu before it is laid on an entry. `enabled` holds only the version's own
// condition; fill() and the click handler combine it with usable(). rows() fills the fields by
// position, so their order matters.
struct DrawAreaPopupMenu::Row {
    QString caption;   ///< with its leading blanks; "-" for a separator
    QString command;   ///< the id of the command it runs; empty for none
    bool enabled = true;
    bool checked = false;
};

DrawAreaPopupMenu::DrawAreaPopupMenu(ProgramContext &context, CommandRegistry &commands, MainMenus &menus,
                                     DrawAreaPopupHooks hooks)
    : m_c(context)
    , m_commands(commands)
    , m_menus(menus)
    , m_hooks(std::move(hooks))
{
}

void DrawAreaPopupMenu::Mai_InitPopupEntries()
{
    // Added entries go first because loadArrayItem refuses an index that is taken. Entry 0 stays
    // in place: loadArrayItem finds the menu through an existing member and returns null for an
    // empty array.
    for (const Command *member : m_commands.members(kEntry))
        if (member->index() >= 1)
            m_menus.unloadArrayItem(kEntry, member->index());
    // Ascending order puts the entries in sequence, as each new one is inserted right after the
    // member with the highest index.
    for (int index = 1; index <= EntryCount; ++index)
        m_menus.loadArrayItem(kEntry, index);
    if (Command *placeholder = entry(0))
        placeholder->setVisible(false);
}

Command *DrawAreaPopupMenu::entry(int index) const { return m_commands.find(kEntry, index); }

int DrawAreaPopupMenu::menuState() const
{
    const WorkingState &st = m_c.state;
    // A shape counts as selected only when both numbers differ from -1. It is tested before the
    // part, so with a part selected as well the view state still gives 4.
    const bool shape = st.g_SelectedModel != -1 && st.g_SelectedShape != -1;
    switch (m_c.g_ProgramState) {
    case ViewState:
        return shape ? 4 : st.g_SelectedParts != -1 ? 2 : 1;
    case CreationArmedState:
        return shape ? 4 : 1;
    default:
        return m_c.g_ProgramState;
    }
}

DrawAreaPopupMenu::Version DrawAreaPopupMenu::versionOf(int menuState)
{
    // States 3 and 5 come only from the default branch of menuState(), which hands the program
    // state through. A state without a case here gets no menu.
    switch (menuState) {
    case 1: return PasteAndCreate;
    case 2:
    case 3: return PartVersion;
    case 4:
    case 5: return ShapeVersion;
    case WalkThroughState: return WalkThroughVersion;
    default: return NoMenu;
    }
}

bool DrawAreaPopupMenu::usable(const QString &commandId) const
{
    // Handlers are looked up by name without the index, so all members of an array share that
    // answer, while the enabled marks are tested for the member itself and then up through its
    // parents.
    const Command *command = m_commands.find(commandId);
    if (!command || !m_commands.hasHandler(command->name()))
        return false;
    for (const Command *c = command; c; c = c->parent())
        if (!c->isEnabled())
            return false;
    return true;
}

// The list must not outgrow EntryCount, as further rows would have no entry to show them. It gives
// 15 rows for paste and create, 19 for a part, 17 for a shape and 21 for the walk-through, against
// 26 entries.
std::vector<DrawAreaPopupMenu::Row> DrawAreaPopupMenu::rows(Version version) const
{
    const auto id = [](const char *name, int index = -1) { return commandId(QString::fromLatin1(name), index); };
    const auto enabled = [this](const QString &commandId) {
        const Command *c = m_commands.find(commandId);
        return c && c->isEnabled();
    };
    const Row separator{kSeparator, {}};
    const Row close{kClose, {}};
    std::vector<Row> r;

    switch (version) {
    case NoMenu:
        break;

    case PasteAndCreate: {
        r.push_back({QStringLiteral("貼り付け(&P)"), id("PasteMenu"), enabled(id("PasteMenu"))});
        r.push_back(separator);
        r.push_back({QStringLiteral("形状入力－床／天井(&O)"), id("ModelCreate", 0)});
        const char *kinds[] = {"壁(&1)",         "屋根(&2)",     "球体(&3)", "直方体(&4)", "円柱／円錐(&5)",
                               "角柱／角錐(&6)", "輪(&7)",       "回転体(&8)", "押し出し(&9)", "掃引体(&A)"};
        // The array starts at kind 1, so kind 4 takes kinds[3], whose access key is 4. Kind 0 is
        // the row added just above.
        for (int kind = 1; kind <= 10; ++kind)
            r.push_back({indented(15, QString::fromUtf8(kinds[kind - 1])), id("ModelCreate", kind)});
        r.push_back(separator);
        r.push_back(close);
        break;
    }

    case PartVersion:
    case ShapeVersion: {
        const bool part = version == PartVersion;
        r.push_back({QStringLiteral("切り取り(&X)"), id("CutMenu")});
        r.push_back({QStringLiteral("コピー(&C)"), id("CopyMenu", 0)});
        r.push_back({QStringLiteral("貼り付け(&P)"), id("PasteMenu"), enabled(id("PasteMenu"))});
        r.push_back({QStringLiteral("削除(&A)"), id("DeleteMenu")});
        r.push_back(separator);
        r.push_back({QStringLiteral("プロパティ(&E)..."), id("AllocateMenu")});
        r.push_back({QStringLiteral("テクスチャ設定(&T)..."), id("SetTextureMenu"),
                     !part || enabled(id("SetTextureMenu"))});
        r.push_back({QStringLiteral("色設定(&M)..."), id("SetColorMenu"), !part || enabled(id("SetColorMenu"))});
        const bool locked = part ? m_hooks.program().parts().isPartLocked() : m_hooks.program().parts().isShapeLocked();
        // This has to stay the ninth row, since fill() reads r[8] to set the mark of LockMenu.
        r.push_back({QStringLiteral("ロック(&L)"), id("LockMenu"), true, locked});
        r.push_back({QStringLiteral("壁や他の物に沿わせる(&O)－奥へ(Ｙ軸＋)"), id("AlignModelToMenu", 0)});
        const char *directions[] = {"手前へ(Ｙ軸－)", "右へ(Ｘ軸＋)", "左へ(Ｘ軸－)", "上へ(Ｚ軸＋)", "下へ(Ｚ軸－)"};
        for (int direction = 1; direction <= 5; ++direction)
            r.push_back({indented(34, QString::fromUtf8(directions[direction - 1])), id("AlignModelToMenu", direction)});
        r.push_back(separator);
        if (part) {
            r.push_back({QStringLiteral("お気に入りに登録(&R)..."), id("CopyToUserPartsMenu")});
            r.push_back(separator);
        }
        r.push_back(close);
        break;
    }

    case WalkThroughVersion: {
        const Command *polling = m_commands.find(id("PollingCheck"));
        r.push_back({QStringLiteral("壁を通り抜ける(&C)"), id("PollingCheck"), true, polling && polling->isChecked()});
        r.push_back({QStringLiteral("方法－ウォークスルー(&W)"), id("MethodCheck", 0)});
        const char *methods[] = {"バリアフリー(&R)", "フライスルー(&F)", "バードビュー(&B)"};
        for (int method = 1; method <= 3; ++method)
            r.push_back({indented(9, QString::fromUtf8(methods[method - 1])), id("MethodCheck", method)});
        int method = askHook(m_hooks.walkMethod, 0);
        if (method < 0 || method > 3)
            method = 0; // the two further methods count as the walk-through
        // Row 0 is the PollingCheck entry, so method 2 marks r[3], the fly-through. Another row
        // inserted above the methods would shift the mark.
        r[std::size_t(method) + 1].checked = true;

        const Command *speed = m_commands.find(id("SpeedMenu"));
        r.push_back({(speed ? speed->caption() : QString()) + QStringLiteral("－10(高速)"), id("SpeedSelectMenu", 1)});
        // The speed shown falls as the index rises: index 2 shows 9 and index 9 shows 2.
        for (int index = 2; index <= 9; ++index)
            r.push_back({indented(19, QString::number(11 - index)), id("SpeedSelectMenu", index)});
        r.push_back({indented(19, QStringLiteral("1(低速)")), id("SpeedSelectMenu", 10)});
        r.push_back(separator);
        // Either branch adds exactly one row, so the entries beneath keep their numbers.
        if (m_hooks.program().views().walkRecording())
            r.push_back({QStringLiteral("記録停止(&Q)..."), id("StopRegister")});
        else
            r.push_back({QStringLiteral("記録開始(&R)"), id("RegisterWalkThrough"),
                         !m_hooks.program().views().walkPlayback()});
        r.push_back(separator);
        r.push_back({QStringLiteral("ウォークスルーの終了(&F)"), id("StopWalkThrough"), enabled(id("StopWalkThrough"))});
        r.push_back(separator);
        r.push_back(close);
        break;
    }
    }
    return r;
}

void DrawAreaPopupMenu::fill(Version version)
{
    const std::vector<Row> r = rows(version);
    for (int index = 1; index <= EntryCount; ++index) {
        Command *e = entry(index);
        if (!e)
            continue;
        // Entries past the last row are hidden, so a version of 15 rows leaves 16 to 26 out of
        // sight.
        if (std::size_t(index) > r.size()) {
            e->setVisible(false);
            continue;
        }
        const Row &row = r[std::size_t(index) - 1];
        e->setCaption(row.caption);
        e->setChecked(row.checked);
        // Separators and the closing entry have no command, and so bypass the usable() test that
        // would grey them.
        e->setEnabled(row.enabled && (row.command.isEmpty() || usable(row.command)));
        e->setVisible(true);
    }
    // Opening the menu on the selection also brings the Edit menu's lock mark in line.
    if (version == PartVersion || version == ShapeVersion)
        if (Command *lock = m_commands.find(QStringLiteral("LockMenu")))
            lock->setChecked(r[8].checked);
}

bool DrawAreaPopupMenu::prepare()
{
    const Version version = versionOf(menuState());
    if (version == NoMenu)
        return false;
    fill(version);
    return true;
}

void DrawAreaPopupMenu::Mai_PopupMenu(int /*pane*/)
{
    if (!prepare())
        return;
    if (QMenu *menu = m_menus.demandMenu())
        menu->exec(QCursor::pos());
}

void DrawAreaPopupMenu::DemandMenuEntry_Click(int index)
{
    // Version and rows are worked out anew, so a command that was disabled after the menu was
    // filled does not run.
    const Version version = versionOf(menuState());
    const std::vector<Row> r = rows(version);
    if (index < 1 || std::size_t(index) > r.size())
        return;
    const Row &row = r[std::size_t(index) - 1];
    if (row.command.isEmpty() || !row.enabled || !usable(row.command))
        return;
    m_commands.run(row.command);
}

} // namespace sora
