// sora-assetgen: makes the program's pictures, icons, cursors and sounds from
// the asset table.
//
//   sora-assetgen --table assets/table.tsv --out build/share/soraberuta
//   sora-assetgen --table assets/table.tsv --list      (names of the files it makes)
//   sora-assetgen --table assets/table.tsv --navi assets/navi.dat --out build/share/soraberuta --stamp s
//       (only the navigation panel's step file and the list pictures drawn from it)
//   sora-assetgen --table assets/table.tsv --icons build/share/icons --stamp s
//       (only the desktop's theme icons, below hicolor/ in that folder)

#include "assetgen/asset_generator.h"
#include "assetgen/asset_table.h"
#include "assetgen/navigation_pictures.h"
#include "common/command_options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

using namespace sora::assetgen;

namespace {

/// Touches `stamp` (nothing when empty); false with a message when it cannot.
bool touchStamp(const QString &stamp)
{
    if (stamp.isEmpty())
        return true;
    QFile touched(stamp);
    if (!touched.open(QIODevice::WriteOnly)) {
        QTextStream(stderr) << "sora-assetgen: cannot write " << stamp << "\n";
        return false;
    }
    return true;
}

/// The step file copied into `out` and its list pictures drawn; the shipped
/// file must read without a fault.
int writeNavigation(const AssetTable &table, const QString &naviPath, const QString &out, const QString &stamp)
{
    QTextStream err(stderr);
    QFile navi(naviPath);
    if (!navi.open(QIODevice::ReadOnly)) {
        err << "sora-assetgen: cannot read " << naviPath << "\n";
        return 1;
    }
    const QByteArray bytes = navi.readAll();
    QStringList problems;
    const QList<sora::NavigatorGroup> groups = sora::ReadNavigatorData(QString::fromUtf8(bytes), problems);
    for (const QString &problem : problems)
        err << naviPath << ": " << problem << "\n";
    if (!problems.isEmpty())
        return 1;
    QStringList written;
    QString error;
    if (!AssetGenerator(table).writeRows(NavigationPictureRows(groups), out, written, error)) {
        err << naviPath << ":" << error << "\n";
        return 1;
    }
    QDir().mkpath(out);
    QFile copy(QDir(out).filePath(QStringLiteral("navi.dat")));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size()) {
        err << "sora-assetgen: cannot write " << copy.fileName() << "\n";
        return 1;
    }
    return touchStamp(stamp) ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing text needs a GUI application but never a display.
    sora::tools::UseOffscreenPlatformUnlessSet();
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Makes the program's pictures, icons, cursors and sounds from the asset table."));
    options.addHelpOption();
    options.addOption({QStringLiteral("table"), QStringLiteral("The asset table."), QStringLiteral("file")});
    options.addOption({QStringLiteral("out"), QStringLiteral("Folder the files are written to."), QStringLiteral("folder")});
    options.addOption({QStringLiteral("list"), QStringLiteral("Only list the files the table makes.")});
    options.addOption({QStringLiteral("navi"), QStringLiteral("Only the navigation step file and its pictures."),
                       QStringLiteral("file")});
    options.addOption({QStringLiteral("icons"), QStringLiteral("Only the desktop's theme icons, into this icon folder."),
                       QStringLiteral("folder")});
    options.addOption({QStringLiteral("stamp"), QStringLiteral("File touched after a successful run."),
                       QStringLiteral("file")});
    options.process(app);

    QTextStream err(stderr);
    const QString tablePath = options.value(QStringLiteral("table"));
    if (tablePath.isEmpty()
        || (!options.isSet(QStringLiteral("list")) && !options.isSet(QStringLiteral("out"))
            && !options.isSet(QStringLiteral("icons")))) {
        err << "sora-assetgen: --table and one of --out, --icons or --list are needed\n";
        return 2;
    }
    QFile file(tablePath);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "sora-assetgen: cannot read " << tablePath << "\n";
        return 1;
    }
    AssetTable table;
    QString error;
    if (!table.parse(QString::fromUtf8(file.readAll()), error)) {
        err << tablePath << ":" << error << "\n";
        return 1;
    }
    if (options.isSet(QStringLiteral("list"))) {
        QTextStream out(stdout);
        for (const AssetRow &row : table.rows())
            for (const QString &name : AssetGenerator::outputNames(row))
                out << name << "\n";
        return 0;
    }
    QStringList written;
    if (options.isSet(QStringLiteral("icons"))) {
        if (!AssetGenerator(table).writeThemeIcons(options.value(QStringLiteral("icons")), written, error)) {
            err << tablePath << ":" << error << "\n";
            return 1;
        }
        return touchStamp(options.value(QStringLiteral("stamp"))) ? 0 : 1;
    }
    const QString out = options.value(QStringLiteral("out"));
    if (options.isSet(QStringLiteral("navi")))
        return writeNavigation(table, options.value(QStringLiteral("navi")), out, options.value(QStringLiteral("stamp")));
    if (!AssetGenerator(table).writeAll(out, written, error)) {
        err << tablePath << ":" << error << "\n";
        return 1;
    }
    return 0;
}
