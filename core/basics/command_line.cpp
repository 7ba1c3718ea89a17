/*
 * Turns the program's arguments, or a one-line hand-over string, into a start decision in two
 * steps. The SplitCommandLine overloads only separate the option from the file text and refuse
 * nothing; EvaluateCommandLine then judges the result and returns a StartRequest that either
 * carries the start settings or is refused with a title and message. No state is kept between
 * calls.
 */
#include "core/basics/command_line.h"

#include "core/basics/path_helpers.h"

namespace sora {

namespace {

bool isOptionLetter(QChar c)
{
    switch (c.toUpper().unicode()) {
    case u'W':
    case u'V':
    case u'U':
    case u'A':
    case u'M':
        return true;
    default:
        return false;
    }
}

QChar optionLetter(const CommandLine &commandLine)
{
    // Without an option this is the null character, which equals none of the letters compared
    // later, so the start takes the plain path.
    return commandLine.option.size() == 2 ? commandLine.option[1].toUpper() : QChar();
}

/// The wizard number of /U: decimal digits, 0 or more; -1 when it is none.
int wizardNumberOf(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return -1;
    // The digits are checked by hand because toInt also takes a sign: " 12 " gives 12, but "+5"
    // gives -1.
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
    }
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    // Digits alone can still overflow an int; "99999999999" clears ok and counts as no number.
    return ok ? number : -1;
}

} // namespace

bool IsStartOption(const QString &argument)
{
    return argument.size() == 2 && argument[0] == u'/' && isOptionLetter(argument[1]);
}

CommandLine SplitCommandLine(const QStringList &arguments)
{
    CommandLine result;
    QStringList files;
    for (const QString &argument : arguments) {
        if (IsStartOption(argument)) {
            if (result.option.isEmpty())
                result.option = argument;
        } else if (!argument.isEmpty()) {
            files.append(argument);
        }
    }
    // The joined text ends up in the refusal message: "a.qrm" and "b.qrm" give "a.qrm b.qrm" with
    // a count of 2.
    result.file = files.join(u' ');
    result.fileArguments = int(files.size());
    return result;
}

CommandLine SplitCommandLine(const QString &handOverLine)
{
    CommandLine result;
    qsizetype start = 0;
    while (start < handOverLine.size() && handOverLine[start].isSpace())
        ++start;
    const QString candidate = handOverLine.mid(start, 2);
    // "/Wx.qrm" has no blank after the letter, so the whole line is taken as a file name.
    const bool separated = start + 2 >= handOverLine.size() || handOverLine[start + 2].isSpace();
    if (IsStartOption(candidate) && separated) {
        result.option = candidate;
        // Skips the two option characters and the blank; for a bare "/W" the position lies past
        // the end and the file stays empty.
        result.file = NormalizeSeparators(handOverLine.mid(start + 3).trimmed());
    } else {
        result.file = NormalizeSeparators(handOverLine);
    }
    // The line is not split at blanks, so a path containing blanks still counts as one file.
    result.fileArguments = result.file.isEmpty() ? 0 : 1;
    return result;
}

StartFileKind ClassifyStartFile(const QString &file)
{
    if (file.isEmpty())
        return StartFileKind::None;
    if (file.endsWith(QStringLiteral(".qrs"), Qt::CaseInsensitive))
        return StartFileKind::Script;
    if (file.endsWith(QStringLiteral(".qrm"), Qt::CaseInsensitive)
        || file.endsWith(QStringLiteral(".v3i"), Qt::CaseInsensitive))
        return StartFileKind::Document;
    return StartFileKind::Invalid;
}

QString StartFileRefusalTitle()
{
    return QStringLiteral("起動ファイル");
}

QString StartFileRefusalMessage(const QString &file)
{
    return QStringLiteral("不正なファイル名が渡されました ") + file;
}

StartRequest EvaluateCommandLine(const CommandLine &commandLine)
{
    StartRequest request;
    request.commandLine = commandLine;
    const auto refuse = [&request, &commandLine] {
        request.accepted = false;
        request.refusalTitle = StartFileRefusalTitle();
        request.refusalMessage = StartFileRefusalMessage(commandLine.file);
    };
    // Comes before the option is looked at, so /U with two values is refused as well.
    if (commandLine.fileArguments > 1) {
        refuse();
        return request;
    }

    const QChar letter = optionLetter(commandLine);
    const bool hasFile = !commandLine.file.isEmpty();

    // Must return before the file is classified: a wizard number such as "3" has no known ending
    // and would be refused as Invalid.
    if (letter == u'U') {
        // The file part names the wizard; no start file is loaded.
        if (hasFile) {
            request.wizardNumber = wizardNumberOf(commandLine.file);
            if (request.wizardNumber < 0) {
                refuse();
                return request;
            }
            request.startWizardPending = true;
        }
        return request;
    }

    request.startFileKind = ClassifyStartFile(commandLine.file);
    if (request.startFileKind == StartFileKind::Invalid) {
        refuse();
        return request;
    }
    if (letter == u'W')
        request.startMode = hasFile ? StartModeWalkThrough : StartModeNormal;
    else if (letter == u'V')
        request.startMode = StartModeViewer;
    // Set even without a file, when /W leaves the start mode normal.
    request.viewerOrWalkOption = letter == u'W' || letter == u'V';
    request.fitViewsAfterScript = letter == u'A';
    request.floorPlanNavigation = letter == u'M';
    return request;
}

} // namespace sora
