#pragma once
// The navigation panel's step file "navi.dat": the groups of the panel, the
// items of each group with their step codes and texts. Plain data and its
// reader; needs QtCore only, so that the picture generator reads the same
// file with the same rules.
//
// The file is UTF-8 text, lines ending in LF or CR LF. Fields are separated
// by single commas and taken as they stand (a blank beside a comma belongs
// to the field). Lines:
//   "/..."                          comment (where a count or group line is looked for)
//   ...#NAVINUM=<count>             the group count; the first such line
//   ...#NAVI=<id>,<caption>,<item count>,<default item>
//   <step code>,<text>,<keep as default>          one line per item, right after its group
//   <step code>,<text>,<picture caption>,<keep as default>
// Captions and texts lose one leading and one trailing double quote. The
// third field of a four-field item line is ignored by the program; the
// picture generator draws it on the item's button in place of the text.

#include <QString>
#include <QStringList>
#include <QList>

namespace sora {

/// The panel has twelve list slots: the groups plus the items of the open
/// group must fit into them.
inline constexpr int kNavigatorSlotCount = 12;

struct NavigatorItem {
    QString StepCode;
    QString ItemText;
    /// The caption drawn on the item's picture (the text when the line names none).
    QString PictureCaption;
    /// 1: choosing the item makes it the group's default for the rest of the run.
    int KeepAsDefault = 0;
};

struct NavigatorGroup {
    QString GroupId;
    QString GroupCaption;
    /// Index of the item chosen when the group is opened (changes at run time).
    int DefaultItem = 0;
    QList<NavigatorItem> Items;
    int ItemCount() const { return int(Items.size()); }
};

/// StripQuotes: `text` without one leading and then one trailing double quote.
QString StripQuotes(const QString &text);

/// The picture of a list button: "bitmap/nv" + group id + state letter
/// (d, r, c, s) + number + ".bmp"; number 0 is the group's own button,
/// 1..n its items. The program shows them and the build draws them.
QString NavigatorPictureName(const QString &groupId, QChar state, int number);

/// ReadNavigatorData over the text of a step file. A group whose line or
/// items are malformed (a count or index that is not a number, fewer item
/// lines than counted before the file ends, a default item not below the
/// item count, an item line with fewer than three fields) is dropped, and so
/// is a group that would need more than the twelve slots; a count line that
/// counts more groups than the file holds keeps the groups found. Each
/// dropped group or file-level fault adds one line to `problems`. Without a
/// count line the answer is empty.
QList<NavigatorGroup> ReadNavigatorData(const QString &text, QStringList &problems);

} // namespace sora
