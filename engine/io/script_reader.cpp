// Reading scripts: line by line into a new scene; the first fault stops
// the reading and nothing is handed out.

#include "script_reader.h"
#include "script_builder.h"
#include "script_line.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <new>

namespace qv {

// Cuts the text at line feeds and passes each line that has words to one builder, once the version
// line has been accepted. A ScriptError thrown while lines are read or finished becomes the error
// text here, and the scene is taken from the builder only after finish() has returned.
std::optional<LoadedScript> readScript(const QByteArray &text, const QString &folder, QString *error)
{
    const auto fail = [error](const QString &message) -> std::optional<LoadedScript> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    QByteArrayView rest(text);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);

    ScriptBuilder builder(folder);
    bool versionSeen = false;
    int number = 0;
    try {
        while (!rest.isEmpty()) {
            const qsizetype end = rest.indexOf('\n');
            const QByteArrayView bytes = end < 0 ? rest : rest.first(end);
            rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
            // Counted before blank lines are skipped, so the number in a fault matches the line in
            // the file.
            ++number;
            // Stateless makes a character cut off at the end of the line an error instead of
            // holding it for a later call.
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            const QString lineText = utf8(bytes);
            if (utf8.hasError())
                return fail(QStringLiteral("line %1: the text is not UTF-8").arg(number));
            ScriptLine line(number, lineText);
            if (line.empty())
                continue;
            if (!versionSeen) {
                line.setUsage(QStringLiteral("qrs 1"));
                bool ok = false;
                // Peeking rather than taking lets a lone "qrs" get the message about the first
                // line: the empty text fails toInt and leaves ok false.
                const int version = line.command() == QLatin1String("qrs") ? line.peek().toInt(&ok) : 0;
                if (!ok || version < 1)
                    line.fail(QStringLiteral("the script must start with \"qrs %1\"").arg(kScriptVersion));
                if (version > kScriptVersion)
                    line.fail(QStringLiteral("the script is of version %1, newer than this program reads")
                                  .arg(version));
                // Takes the version already peeked at, so that expectEnd() objects only to what
                // follows it, as in "qrs 1 x".
                line.word();
                line.expectEnd();
                versionSeen = true;
                continue;
            }
            builder.apply(line);
        }
        if (!versionSeen)
            return fail(QStringLiteral("the script is empty"));
        builder.finish();
    } catch (const ScriptError &e) {
        return fail(e.message);
    } catch (const std::bad_alloc &) {
        return fail(QStringLiteral("line %1: the script is too large to build").arg(number));
    }
    return builder.take();
}

std::optional<LoadedScript> readScriptFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    // Tested before readAll() so that an oversized file is not loaded into memory.
    if (file.size() > kScriptMaxFileSize) {
        if (error)
            *error = QStringLiteral("the script is larger than %1 MB").arg(kScriptMaxFileSize >> 20);
        return std::nullopt;
    }
    return readScript(file.readAll(), QFileInfo(path).absolutePath(), error);
}

} // namespace qv
