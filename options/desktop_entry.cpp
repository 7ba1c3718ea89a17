/*
 * Turns the text of a .desktop file into a DesktopEntry, and a command line into the words to run.
 * A string passes through two layers of escapes in a fixed order: unescapeValue undoes those of
 * the file format, then splitCommandLine applies the quoting rules to the result and hands each
 * finished word to expandFieldCodes. parseDesktopEntry uses the same path to read Exec, so a
 * command that cannot be split makes the whole entry unusable. The functions share no state, and a
 * refusal comes back as an empty optional.
 */
#include "options/desktop_entry.h"

#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace sora {

namespace {

/// The general escapes of a string value: \s \n \t \r \\.
QString unescapeValue(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and is copied as it is.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        // The increment consumes the escaped character, so it cannot start another escape: the
        // three characters \\s give \s, not a backslash and a space.
        switch (value[++i].unicode()) {
        case u's': out += u' '; break;
        case u'n': out += u'\n'; break;
        case u't': out += u'\t'; break;
        case u'r': out += u'\r'; break;
        case u'\\': out += u'\\'; break;
        default:
            // Not a general escape: the backslash stays for the quoting rules.
            out += u'\\';
            out += value[i];
        }
    }
    return out;
}

bool isFileCode(QChar code) { return code == u'f' || code == u'u' || code == u'F' || code == u'U'; }

/// A word of the command line with its field codes handled (see
/// splitCommandLine); nothing when the whole unquoted word was a field code
/// with nothing to put in. %F and %U standing alone give every file. A file
/// code inside a quoted word or beside other text sets `refused`: a path put
/// into another word may be read as more than a name (a shell's "-c" text).
std::optional<QStringList> expandFieldCodes(const QString &word, bool quoted, const QStringList &files,
                                            bool &usedFiles, bool &refused)
{
    // Only a word made of the bare code may become a path. `usedFiles` is set even when `files` is
    // empty, so a caller can learn that the command takes files without having one.
    if (!quoted && word.size() == 2 && word[0] == u'%' && isFileCode(word[1])) {
        usedFiles = true;
        if (files.isEmpty())
            return std::nullopt;
        if (word[1] == u'F' || word[1] == u'U')
            return files;
        // %f and %u take one file; further ones are left out.
        return QStringList{files.first()};
    }
    QString out;
    // Handles codes mixed with other text: "100%%" becomes "100%", and a lone % at the end stays.
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] != u'%' || i + 1 == word.size()) {
            out += word[i];
            continue;
        }
        const QChar code = word[++i];
        if (code == u'%')
            out += u'%';
        else if (isFileCode(code))
            refused = true;
        // Every other code (%i %c %k and the deprecated ones) is dropped.
    }
    // An unquoted "%i" leaves no word at all, while a quoted word that comes out empty stays as an
    // empty argument.
    if (out.isEmpty() && !quoted && !word.isEmpty())
        return std::nullopt;
    return QStringList{out};
}

// Only the lower-case word counts; "True" and "1" are false.
bool isTrue(const QString &value) { return value.trimmed() == QLatin1String("true"); }

// A name that is not found comes back unchanged, so a caller that needs a real file has to test
// the result itself.
QString findProgram(const QString &program)
{
    if (program.contains(u'/'))
        return program;
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? program : found;
}

} // namespace

QString desktopCommandLine(const QString &exec) { return unescapeValue(exec); }

// Reads the line in one pass, collecting characters in `word` until a blank outside quotes ends
// it. `refused` gathers over all words and is judged after the last one.
std::optional<QStringList> splitCommandLine(const QString &line, const QStringList &files, bool *usedFiles)
{
    QStringList words;
    QString word;
    bool inWord = false, quoted = false, inQuotes = false, used = false, refused = false;
    // `inWord` tells an empty quoted word, which counts, from a run of blanks, which adds nothing.
    const auto endWord = [&] {
        if (inWord)
            if (std::optional<QStringList> expanded = expandFieldCodes(word, quoted, files, used, refused))
                words << *expanded;
        word.clear();
        inWord = quoted = false;
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inQuotes) {
            // The closing quote does not end the word: "a b"c is the single word a bc, and it
            // counts as quoted throughout.
            if (c == u'"') {
                inQuotes = false;
            } else if (c == u'\\' && i + 1 < line.size()
                       && QStringView(u"\"`$\\").contains(line[i + 1])) {
                // Taking the next character here keeps an escaped quote from closing the word.
                word += line[++i];
            } else {
                word += c;
            }
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            endWord();
        } else if (c == u'"') {
            inQuotes = inWord = quoted = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    // The last word has no blank after it to end it.
    endWord();
    if (refused)
        return std::nullopt;
    // Reached only on success; after a refusal the caller's flag keeps its old value.
    if (usedFiles)
        *usedFiles = used;
    return words;
}

std::optional<QStringList> splitDesktopCommand(const QString &exec)
{
    return splitCommandLine(desktopCommandLine(exec));
}

std::optional<DesktopEntry> parseDesktopEntry(const QByteArray &text, const QString &id, const QString &language)
{
    QHash<QString, QString> values;
    bool inEntry = false, sawEntry = false;
    for (const QByteArray &raw : text.split('\n')) {
        // Trimming also removes the carriage return of a file with CRLF line ends.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Only the first such group is read; any later group header, even a repeated one, ends
            // the reading of keys.
            inEntry = line == QLatin1String("[Desktop Entry]") && !sawEntry;
            sawEntry = sawEntry || inEntry;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntry || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first of a repeated key counts.
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    if (!sawEntry || values.value(QStringLiteral("Type")) != QLatin1String("Application")
        || isTrue(values.value(QStringLiteral("Hidden"))))
        return std::nullopt;
    const QString tryExec = unescapeValue(values.value(QStringLiteral("TryExec")));
    if (!tryExec.isEmpty()) {
        const QString found = findProgram(tryExec);
        const QFileInfo info(found);
        // A bare name that findProgram could not find is not absolute, so it fails here.
        if (!info.isAbsolute() || !info.isFile() || !info.isExecutable())
            return std::nullopt;
    }
    // A missing Exec splits into no words and is refused like an empty one; Exec="" gives one
    // empty word, hence the third test.
    const std::optional<QStringList> command = splitDesktopCommand(values.value(QStringLiteral("Exec")));
    if (!command || command->isEmpty() || command->first().isEmpty())
        return std::nullopt;

    DesktopEntry entry;
    entry.id = id;
    const QString country = language;
    const QString bare = language.section(u'_', 0, 0);
    // For "ja_JP" the keys are Name[ja_JP], Name[ja] and Name. An empty translation is passed
    // over, and the name stays empty when none has text.
    for (const QString &key : {QStringLiteral("Name[%1]").arg(country), QStringLiteral("Name[%1]").arg(bare),
                               QStringLiteral("Name")})
        if (!values.value(key).isEmpty()) {
            entry.name = unescapeValue(values.value(key));
            break;
        }
    // Unlike TryExec, a program that is not found does not reject the entry; its plain name is
    // kept.
    entry.program = findProgram(command->first());
    entry.command = desktopCommandLine(values.value(QStringLiteral("Exec")));
    for (const QString &type : values.value(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts))
        if (!type.trimmed().isEmpty())
            entry.mimeTypes << type.trimmed();
    entry.noDisplay = isTrue(values.value(QStringLiteral("NoDisplay")));
    entry.terminal = isTrue(values.value(QStringLiteral("Terminal")));
    return entry;
}

} // namespace sora
