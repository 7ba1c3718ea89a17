/*
 * Lists the contents of a palette folder: its sub-folders with a caption for each, and the files
 * whose names match a wildcard list. SetPalettePath gathers sub-folders and captions,
 * SetPaletteFile2 sub-folders and matching files; both write to the same m_palDir, so the later
 * call decides what it holds. A folder that cannot be listed makes either call return false with
 * the earlier lists untouched. Passing the caption file's own name as the folder marks the lists
 * invalid instead, and GetPalDirCount then answers 0 until a folder is listed again.
 */
#include "library_folder_lists.h"

#include "core/basics/path_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLibrary, "sora.library")

namespace sora {

namespace {


// The check on the last character keeps the root folder right: "/" and "a" give "/a", not "//a".
QString childPath(const QString &base, const QString &name)
{
    return base.endsWith(QLatin1Char('/')) ? base + name : base + QLatin1Char('/') + name;
}

bool isListableFolder(const QString &path)
{
    const QFileInfo info(path);
    // Reading a folder gives its names, but reaching the entries behind them needs the execute
    // permission, so both are required.
    return !path.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}

/// Names without regard to case; names that fold alike keep a fixed order.
void sortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.toCaseFolded().compare(b.toCaseFolded());
        // Without the second comparison "A.bmp" and "a.bmp" would count as equal, and std::sort
        // may leave equal items in either order.
        return folded != 0 ? folded < 0 : a < b;
    });
}

/// One "*"/"?" wildcard as an anchored, case-insensitive expression; every
/// other character (brackets included) stands for itself.
QRegularExpression wildcardExpression(const QString &pattern)
{
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    // Anchoring makes the pattern cover the whole name: "*.bm?" becomes ".*\.bm.", which matches
    // "Tile.BMP" but not "tile.bmpx".
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption);
}

/// The path of the folder's caption file: the exact name first, then a
/// file of that name in other case; empty when there is none.
QString findTabNameFile(const QString &folder)
{
    const QString exact = childPath(folder, LibraryFolderLists::tabNameFileName());
    if (QFileInfo(exact).isFile())
        return exact;
    // On a case-sensitive file system the exact path misses a file that differs only in case, so
    // the folder is searched as well.
    const QStringList files = QDir(folder).entryList(QDir::Files);
    for (const QString &name : files) {
        if (name.compare(LibraryFolderLists::tabNameFileName(), Qt::CaseInsensitive) == 0)
            return childPath(folder, name);
    }
    return {};
}

} // namespace

QString LibraryFolderLists::DecodeTabNameText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works lazily: the bytes are converted on assignment to the QString, so
    // hasError() means something only after this line.
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder shiftJis("Shift_JIS");
    // Qt may lack a Shift_JIS converter; the UTF-8 reading is then returned with replacement
    // characters where bytes were invalid.
    if (!shiftJis.isValid())
        return text;
    return shiftJis(bytes);
}

// Leading white space, blank lines included, is skipped. An unquoted field ends at a comma or line
// end and is trimmed: "Tools , x" gives "Tools". A quoted one keeps its commas and inner spaces,
// and may run over several lines. Text that starts with a comma gives an empty field.
QString LibraryFolderLists::FirstField(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    if (pos >= text.size())
        return {};
    if (text.at(pos) == QLatin1Char('"')) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), pos + 1);
        if (close >= 0)
            return text.mid(pos + 1, close - pos - 1);
        // No closing quote: the field runs to the end of its line.
        qsizetype end = pos + 1;
        while (end < text.size() && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r'))
            ++end;
        return text.mid(pos + 1, end - pos - 1).trimmed();
    }
    qsizetype end = pos;
    while (end < text.size() && text.at(end) != QLatin1Char(',') && text.at(end) != QLatin1Char('\n')
           && text.at(end) != QLatin1Char('\r'))
        ++end;
    return text.mid(pos, end - pos).trimmed();
}

QString LibraryFolderLists::TabCaption(const QString &folder)
{
    const QString path = WithoutTrailingSlash(NormalizeSeparators(folder));
    const QString folderName = FileNamePart(path);
    const QString captionFile = findTabNameFile(path);
    if (captionFile.isEmpty())
        return folderName;
    QFile file(captionFile);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcLibrary).noquote() << "Tab caption file cannot be read, the folder's name is used:"
                                       << captionFile;
        return folderName;
    }
    const QString caption = FirstField(DecodeTabNameText(file.readAll()));
    if (caption.isEmpty()) {
        qCWarning(lcLibrary).noquote() << "Tab caption file holds no caption, the folder's name is used:"
                                       << captionFile;
        return folderName;
    }
    return caption;
}

QStringList LibraryFolderLists::SplitPatterns(const QString &patternList)
{
    if (patternList.isEmpty())
        return {};
    QStringList patterns = patternList.split(QLatin1Char(';'));
    // Only one empty piece at the end is dropped, so "*.bmp; *.png;" gives two patterns, while
    // "a;;b" keeps its empty middle one. Splitting non-empty text yields at least one piece, so
    // last() has an element to look at.
    if (patterns.last().trimmed().isEmpty())
        patterns.removeLast();
    for (QString &pattern : patterns)
        pattern = pattern.trimmed();
    return patterns;
}

namespace {

/// The full paths of the folder's visible sub-folders in name order.
QStringList subFolders(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    sortNames(names);
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names)
        paths.append(childPath(folder, name));
    return paths;
}

} // namespace

bool LibraryFolderLists::SetPalettePath(const QString &folder)
{
    if (folder == tabNameFileName()) {
        m_listsValid = false;
        return true;
    }
    const QString path = WithoutTrailingSlash(NormalizeSeparators(folder));
    if (!isListableFolder(path))
        return false;
    // Both lists are built in locals and moved in together, captions in folder order, so after
    // this call the caption at an index belongs to the folder at that index.
    QStringList palDir = subFolders(path);
    QStringList captions;
    captions.reserve(palDir.size());
    for (const QString &tabFolder : palDir)
        captions.append(TabCaption(tabFolder));
    m_palDir = std::move(palDir);
    m_tabNameList = std::move(captions);
    m_listsValid = true;
    return true;
}

bool LibraryFolderLists::SetPaletteFile(const QString &folder, const QString &patternList)
{
    return SetPaletteFile2(folder, patternList);
}

// The files are stored as bare names, the sub-folders as full paths. A false result does not
// always mean that nothing changed: the caption file's name as folder empties m_palFile first.
bool LibraryFolderLists::SetPaletteFile2(const QString &folder, const QString &patternList)
{
    if (folder == tabNameFileName()) {
        m_palFile.clear();
        m_listsValid = false;
        return false;
    }
    const QString path = WithoutTrailingSlash(NormalizeSeparators(folder));
    if (!isListableFolder(path))
        return false;

    QList<QRegularExpression> expressions;
    for (const QString &pattern : SplitPatterns(patternList)) {
        // Empty patterns are left out. When none remain, any_of over no expressions is false, so
        // an empty pattern list selects no files rather than all of them.
        if (!pattern.isEmpty())
            expressions.append(wildcardExpression(pattern));
    }
    QStringList files;
    for (const QString &name : QDir(path).entryList(QDir::Files)) {
        const bool matched = std::any_of(expressions.cbegin(), expressions.cend(),
                                         [&name](const QRegularExpression &e) { return e.match(name).hasMatch(); });
        if (matched)
            files.append(name);
    }
    sortNames(files);

    m_palDir = subFolders(path);
    m_palFile = std::move(files);
    m_listsValid = true;
    return true;
}

int LibraryFolderLists::GetPalDirCount() const
{
    // Invalidating leaves m_palDir filled, so the flag has to be checked before its size is used.
    return m_listsValid ? static_cast<int>(m_palDir.size()) : 0;
}

} // namespace sora
