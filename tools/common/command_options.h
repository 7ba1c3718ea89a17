#pragma once
// The command lines of our build-time generators: "--name value" pairs, and
// one way to say what went wrong.

#include <QHash>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace sora::tools {

/// Prints "<program>: <message>" on the error output; answers the exit code 1.
inline int failWith(const char *program, const QString &message)
{
    QTextStream(stderr) << program << ": " << message << '\n';
    return 1;
}

/// The values of the "--name value" pairs of `args` (the program's name
/// first), by name without the dashes; nothing when a name is not one of
/// `known` (then `unknown` holds it).
inline std::optional<QHash<QString, QString>> ReadOptions(const QStringList &args, const QStringList &known,
                                                          QString &unknown)
{
    QHash<QString, QString> values;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString name = args[i].startsWith(QLatin1String("--")) ? args[i].mid(2) : QString();
        if (!known.contains(name)) {
            unknown = args[i];
            return std::nullopt;
        }
        values.insert(name, args[i + 1]);
    }
    return values;
}

} // namespace sora::tools
