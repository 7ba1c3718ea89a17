/*
 * Reads the command line in one pass into a request, then checks that nothing is missing. A size
 * of 0 stands for "not given", which works because accepted values start at 1. The first problem
 * ends the parsing with its message and no request.
 */
#include "render_arguments.h"

namespace qvrender {

std::optional<RenderRequest> parseRenderArguments(const QStringList &arguments, QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<RenderRequest> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    RenderRequest request;
    bool haveFile = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("-w") || a == QLatin1String("-h")) {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("%1 needs a number").arg(a));
            bool ok = false;
            // Stepping the index here consumes the number. So "-w -5" is refused as out of range
            // instead of -5 being taken for an unknown option. When a size is given twice, the
            // later one holds.
            const int value = arguments[++i].toInt(&ok);
            if (!ok || value <= 0 || value > kMaxPictureSide)
                return fail(QStringLiteral("%1 wants a whole number from 1 to %2, not \"%3\"")
                                .arg(a)
                                .arg(kMaxPictureSide)
                                .arg(arguments[i]));
            (a == QLatin1String("-w") ? request.width : request.height) = value;
        } else if (a.startsWith(QLatin1Char('-'))) {
            return fail(QStringLiteral("unknown option \"%1\"").arg(a));
        } else if (haveFile) {
            return fail(QStringLiteral("more than one file: \"%1\"").arg(a));
        } else {
            request.snapshot = a;
            haveFile = true;
        }
    }
    // An empty argument passes as a file name in the loop, so the name itself is tested as well as
    // the flag.
    if (!haveFile || request.snapshot.isEmpty())
        return fail(QStringLiteral("no snapshot file given"));
    if (request.width == 0)
        return fail(QStringLiteral("no width given (-w)"));
    if (request.height == 0)
        return fail(QStringLiteral("no height given (-h)"));
    return request;
}

QString renderUsage()
{
    return QStringLiteral("usage: qvrender FILE.qrb -w WIDTH -h HEIGHT");
}

} // namespace qvrender
