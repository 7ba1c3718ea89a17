// sora-librarygen --table <library.tsv> --out <share folder> [--stamp <file>]
// Makes the starter library the table describes in the share folder; with
// --stamp a file is touched when all was made, for the build to know.

#include "common/command_options.h"
#include "librarygen/library_generator.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>

namespace {

int failWith(const QString &message) { return sora::tools::failWith("sora-librarygen", message); }

} // namespace

int main(int argc, char **argv)
{
    // This has to come before the QGuiApplication is constructed, because Qt loads its platform
    // plugin in that constructor and a later choice would have no effect.
    sora::tools::UseOffscreenPlatformUnlessSet();
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("table"), QStringLiteral("The library table."), QStringLiteral("file")});
    options.addOption({QStringLiteral("out"), QStringLiteral("The share folder written to."), QStringLiteral("folder")});
    options.addOption({QStringLiteral("stamp"), QStringLiteral("A file touched when all was made."), QStringLiteral("file")});
    options.process(app);
    const QString tablePath = options.value(QStringLiteral("table"));
    const QString outPath = options.value(QStringLiteral("out"));
    const QString stampPath = options.value(QStringLiteral("stamp"));
    // An option that was not given yields an empty string, so a missing path and an empty one end
    // in the same usage message.
    if (tablePath.isEmpty() || outPath.isEmpty())
        return failWith(QStringLiteral("usage: sora-librarygen --table TABLE --out SHARE_FOLDER [--stamp FILE]"));

    QFile table(tablePath);
    if (!table.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("cannot read %1").arg(tablePath));
    QString error;
    const std::optional<sora::librarygen::LibraryTable> library =
        sora::librarygen::readLibraryTable(table.readAll(), &error);
    // The reader's reason starts with the row, so the path in front makes a message like
    // "library.tsv: row 12: reason".
    if (!library)
        return failWith(tablePath + QStringLiteral(": ") + error);
    if (!sora::librarygen::generateLibrary(*library, outPath, &error))
        return failWith(error);
    // Each earlier failure returns before this point, so an older stamp stays untouched and a
    // failed run is not taken for a finished one.
    if (!stampPath.isEmpty()) {
        QFile stamp(stampPath);
        if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return failWith(QStringLiteral("cannot write %1").arg(stampPath));
    }
    return 0;
}
