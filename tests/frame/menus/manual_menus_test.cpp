// The manuals name menu items as the program's menus show them: every item
// of the reference manual's menu tables ("A > B", "X / Y" for neighbours) and
// every 「item」 the user's manual sends the reader to in a menu is a visible
// item of that menu in the menu table, at the place the manual gives.

#include "frame/menus/main_menu_table.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace sora;

namespace {

/// A caption as a manual writes it: without the access key, the "..." of a
/// dialog, the hidden mark or trailing blanks.
QString plainCaption(const char *caption)
{
    QString text = QString::fromUtf8(caption);
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(u'&');
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    if (text.startsWith(u'*'))
        text.remove(0, 1);
    return text.trimmed();
}

/// One visible item of the menu bar with the captions of the menus above it.
struct MenuItem {
    QStringList path; ///< top-level menu first
};

std::vector<MenuItem> visibleItems()
{
    std::vector<MenuItem> items;
    QStringList path;
    std::vector<bool> hidden;
    for (const MenuTableRow &row : mainMenuTable()) {
        path.resize(row.depth);
        hidden.resize(row.depth);
        path << plainCaption(row.caption);
        hidden.push_back((row.marks & Hidden) != 0 || (!hidden.empty() && hidden.back()));
        if (!hidden.back() && QString::fromUtf8(row.caption) != QStringLiteral("-"))
            items.push_back({path});
    }
    return items;
}

bool menuHas(const QStringList &path)
{
    for (const MenuItem &item : visibleItems())
        if (item.path == path)
            return true;
    return false;
}

/// Whether `caption` is a visible item anywhere below top-level menu `menu`.
bool menuHasAnywhere(const QString &menu, const QString &caption)
{
    for (const MenuItem &item : visibleItems())
        if (item.path.size() > 1 && item.path.first() == menu && item.path.last() == caption)
            return true;
    return false;
}

/// The captions of the menu bar, as a manual calls them ("ファイル" for
/// "ファイルメニュー").
QStringList menuBar()
{
    QStringList bar;
    for (const MenuItem &item : visibleItems())
        if (item.path.size() == 1)
            bar << item.path.first();
    return bar;
}

QString manual(const char *name)
{
    QFile file(QStringLiteral(SORA_HELP_DIR "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// The items of the menu tables: the section "## <menu>メニュー", the first
/// cell of each row of its table, as one path per neighbour the cell names.
struct NamedItem {
    QString menu;
    QStringList path; ///< below the top-level menu
};

std::vector<NamedItem> referenceManualItems(const QString &text)
{
    std::vector<NamedItem> named;
    QString menu;
    for (const QString &line : text.split(u'\n')) {
        if (line.startsWith(QStringLiteral("## "))) {
            menu = line.endsWith(QStringLiteral("メニュー")) ? line.mid(3).chopped(4) : QString();
            continue;
        }
        if (menu.isEmpty() || !line.startsWith(QStringLiteral("| ")) || line.startsWith(QStringLiteral("| 項目")))
            continue;
        const QStringList steps = line.section(u'|', 1, 1).trimmed().split(QStringLiteral(" > "));
        for (const QString &neighbour : steps.last().split(QStringLiteral(" / ")))
            named.push_back({menu, steps.mid(0, steps.size() - 1) << neighbour.trimmed()});
    }
    return named;
}

TEST(ManualMenus, EveryItemOfTheReferenceManualsMenuTablesIsWhereItSays)
{
    const QString text = manual("reference-manual.md");
    ASSERT_FALSE(text.isEmpty());
    const std::vector<NamedItem> named = referenceManualItems(text);
    EXPECT_GE(named.size(), 100u);
    QStringList menus;
    for (const NamedItem &item : named) {
        if (!menus.contains(item.menu))
            menus << item.menu;
        ASSERT_TRUE(menuBar().contains(item.menu)) << "no menu " << item.menu.toStdString();
        EXPECT_TRUE(menuHas(QStringList(item.menu) << item.path))
            << item.menu.toStdString() << " > " << item.path.join(QStringLiteral(" > ")).toStdString();
    }
    // Every menu of the bar has its table, in the bar's order.
    EXPECT_EQ(menus, menuBar());
}

TEST(ManualMenus, EveryMenuItemTheManualsSendTheReaderToIsInThatMenu)
{
    // "ファイルメニューの「イメージ保存」": the item, at any depth of the menu.
    QStringList bar = menuBar();
    for (QString &menu : bar)
        menu = QRegularExpression::escape(menu);
    const QRegularExpression reference(QStringLiteral("(%1)メニューの「([^」]+)」").arg(bar.join(u'|')));
    int references = 0;
    for (const char *name : {"users-manual.md", "reference-manual.md"}) {
        for (auto it = reference.globalMatch(manual(name)); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            ++references;
            EXPECT_TRUE(menuHasAnywhere(match.captured(1), match.captured(2))) << name << ": " << match.captured(0).toStdString();
        }
    }
    EXPECT_GE(references, 8);
}

} // namespace
