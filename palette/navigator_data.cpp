#include "palette/navigator_data.h"

#include <optional>

namespace sora {

namespace {

const QLatin1StringView kCountMark("#NAVINUM=");
const QLatin1StringView kGroupMark("#NAVI=");

bool isComment(const QString &line) { return line.startsWith(QLatin1Char('/')); }

std::optional<int> toNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < -32768 || value > 32767)
        return std::nullopt;
    return value;
}

/// The count line's number: the digits at the start of the text after "=",
/// whatever follows them.
std::optional<int> leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    while (end < t.size() && t[end].isDigit() && end < 6)
        ++end;
    return end == 0 ? std::nullopt : toNumber(t.left(end));
}

QStringList splitLines(const QString &text)
{
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    QStringList lines = body.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

/// The group line's fields after its first "=": id, caption, item count,
/// default item (the rest of the line). Empty on a malformed line.
std::optional<NavigatorGroup> parseGroupLine(const QString &line, int &itemCount, QString &fault)
{
    const QString fields = line.mid(line.indexOf(QLatin1Char('=')) + 1);
    const QStringList parts = fields.split(QLatin1Char(','));
    if (parts.size() < 4) {
        fault = QStringLiteral("グループ行の項目が足りません");
        return std::nullopt;
    }
    NavigatorGroup group;
    group.GroupId = parts[0];
    group.GroupCaption = StripQuotes(parts[1]);
    const std::optional<int> count = toNumber(parts[2]);
    const std::optional<int> defaultItem = toNumber(QStringList(parts.mid(3)).join(QLatin1Char(',')));
    if (!count || *count < 0) {
        fault = QStringLiteral("項目数が数値ではありません");
        return std::nullopt;
    }
    if (!defaultItem || *defaultItem < 0 || (*count > 0 && *defaultItem >= *count)) {
        fault = QStringLiteral("既定の項目が項目数の範囲外です");
        return std::nullopt;
    }
    itemCount = *count;
    group.DefaultItem = *defaultItem;
    return group;
}

std::optional<NavigatorItem> parseItemLine(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char(','));
    if (parts.size() < 3)
        return std::nullopt;
    NavigatorItem item;
    item.StepCode = parts[0];
    item.ItemText = StripQuotes(parts[1]);
    item.PictureCaption = parts.size() >= 4 ? StripQuotes(parts[2]) : item.ItemText;
    const QString keep = parts.size() >= 4 ? QStringList(parts.mid(3)).join(QLatin1Char(','))
                                           : QStringList(parts.mid(2)).join(QLatin1Char(','));
    const std::optional<int> value = toNumber(keep);
    if (!value)
        return std::nullopt;
    item.KeepAsDefault = *value;
    return item;
}

} // namespace

QString NavigatorPictureName(const QString &groupId, QChar state, int number)
{
    return QStringLiteral("bitmap/nv") + groupId + state + QString::number(number) + QStringLiteral(".bmp");
}

QString StripQuotes(const QString &text)
{
    QString result = text;
    if (result.startsWith(QLatin1Char('"')))
        result.remove(0, 1);
    if (result.endsWith(QLatin1Char('"')))
        result.chop(1);
    return result;
}

QList<NavigatorGroup> ReadNavigatorData(const QString &text, QStringList &problems)
{
    const QStringList lines = splitLines(text);
    qsizetype at = 0;
    std::optional<int> count;
    bool countRead = true;
    for (; at < lines.size(); ++at) {
        const QString &line = lines[at];
        if (isComment(line) || !line.contains(kCountMark))
            continue;
        count = leadingNumber(line.mid(line.indexOf(QLatin1Char('=')) + 1));
        if (!count || *count < 0) {
            problems << QStringLiteral("navi.dat %1行目: グループ数が数値ではありません。見つかったグループをすべて読みます")
                            .arg(at + 1);
            count = kNavigatorSlotCount;
            countRead = false;
        }
        ++at;
        break;
    }
    QList<NavigatorGroup> groups;
    if (!count) {
        problems << QStringLiteral("navi.dat: グループ数の行(#NAVINUM=)がありません");
        return groups;
    }
    int groupLines = 0;
    while (at < lines.size() && groupLines < *count) {
        const QString &line = lines[at];
        const qsizetype groupLine = at++;
        if (isComment(line) || !line.contains(kGroupMark))
            continue;
        ++groupLines;
        int itemCount = 0;
        QString fault;
        std::optional<NavigatorGroup> group = parseGroupLine(line, itemCount, fault);
        if (!group) {
            problems << QStringLiteral("navi.dat %1行目: %2。このグループを読み飛ばします").arg(groupLine + 1).arg(fault);
            continue;
        }
        bool whole = true;
        for (int k = 0; k < itemCount; ++k) {
            if (at >= lines.size()) {
                problems << QStringLiteral("navi.dat %1行目: グループ %2 の項目の途中でファイルが終わっています")
                                .arg(groupLine + 1)
                                .arg(group->GroupId);
                whole = false;
                break;
            }
            const QString &itemLine = lines[at];
            if (!isComment(itemLine) && itemLine.contains(kGroupMark)) {
                // The next group begins before this one's items are complete.
                problems << QStringLiteral("navi.dat %1行目: グループ %2 の項目が足りません")
                                .arg(at + 1)
                                .arg(group->GroupId);
                whole = false;
                break;
            }
            ++at;
            std::optional<NavigatorItem> item = parseItemLine(itemLine);
            if (!item) {
                problems << QStringLiteral("navi.dat %1行目: 項目行の形式が正しくありません。グループ %2 を読み飛ばします")
                                .arg(at)
                                .arg(group->GroupId);
                whole = false;
                // The group's other item lines are skipped with it.
                at = std::min(lines.size(), groupLine + 1 + qsizetype(itemCount));
                break;
            }
            group->Items.append(*item);
        }
        if (whole)
            groups.append(*group);
    }
    if (countRead && groupLines < *count)
        problems << QStringLiteral("navi.dat: グループ数 %1 に対してグループ行が %2 個しかありません")
                        .arg(*count)
                        .arg(groupLines);

    // The groups and the items of the open group share the twelve slots.
    while (groups.size() > kNavigatorSlotCount) {
        problems << QStringLiteral("navi.dat: グループ %1 は表示枠(%2)に入りません")
                        .arg(groups.last().GroupId)
                        .arg(kNavigatorSlotCount);
        groups.removeLast();
    }
    for (qsizetype i = 0; i < groups.size();) {
        if (groups.size() + groups[i].ItemCount() > kNavigatorSlotCount) {
            problems << QStringLiteral("navi.dat: グループ %1 の項目は表示枠(%2)に入りません")
                            .arg(groups[i].GroupId)
                            .arg(kNavigatorSlotCount);
            groups.removeAt(i);
            i = 0; // one group fewer leaves more room for the others
            continue;
        }
        ++i;
    }
    return groups;
}

} // namespace sora
