/*
 * Adds key names to menu captions from a fixed table, for display only. Each row is looked up in
 * the registry by name and index and the text is joined to the caption, so changing a text here
 * changes no key.
 */
#include "menu_shortcut_texts.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"

namespace sora {

namespace {

// `name` and `index` together pick one command, with -1 for an item outside an array.
// AlignModelToMenu therefore takes six rows, for its indexes 0 to 5.
struct ShortcutText {
    const char *name;
    int index;
    const char *keyText;
};

// In the order they are appended. The plus and minus of the zoom modes are
// the full-width signs.
const ShortcutText kShortcutTexts[] = {
    {"QuitMenu", -1, "Alt+F4"},
    {"AlignModelToMenu", 0, "Ctrl+8"},
    {"AlignModelToMenu", 1, "Ctrl+2"},
    {"AlignModelToMenu", 2, "Ctrl+6"},
    {"AlignModelToMenu", 3, "Ctrl+4"},
    {"AlignModelToMenu", 4, "Ctrl+7"},
    {"AlignModelToMenu", 5, "Ctrl+1"},
    {"AllViewMenu", 0, "Home"},
    {"AllViewMenu", 1, "Ctrl+Home"},
    {"AllViewMenu", 2, "Shift+Home"},
    {"BothViewChange", 1, "Ctrl+＋"},
    {"BothViewChange", 2, "Ctrl+－"},
    {"GridModeMenu", -1, "Ctrl+Shift+G"},
    {"TouchDownMenu", -1, "End"},
    {"FlatViewMenu", -1, "Ctrl+End"},
    {"MeasureMenu", -1, "Ctrl+Shift+M"},
    {"MoveUpMenu", 1, "Ctrl+Shift+J"},
};

} // namespace

void AppendMenuShortcutTexts(CommandRegistry &registry)
{
    for (const ShortcutText &t : kShortcutTexts) {
        Command *c = registry.find(QString::fromUtf8(t.name), t.index);
        if (!c || c->caption().contains(QLatin1Char('\t')))
            continue;
        c->setCaption(c->caption() + QLatin1Char('\t') + QString::fromUtf8(t.keyText));
    }
}

} // namespace sora
