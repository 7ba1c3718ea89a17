// sora-assetgen: makes the program's pictures, icons, cursors and sounds from
// the asset table.
//
//   sora-assetgen --table assets/table.tsv --out build/share/soraberuta
//   sora-assetgen --table assets/table.tsv --list      (names of the files it makes)

#include "assetgen/asset_generator.h"
#include "assetgen/asset_table.h"
#include "common/command_options.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

using namespace sora::assetgen;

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
    options.process(app);

    QTextStream err(stderr);
    const QString tablePath = options.value(QStringLiteral("table"));
    if (tablePath.isEmpty() || (!options.isSet(QStringLiteral("list")) && !options.isSet(QStringLiteral("out")))) {
        err << "sora-assetgen: --table and one of --out or --list are needed\n";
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
    if (!AssetGenerator(table).writeAll(options.value(QStringLiteral("out")), written, error)) {
        err << tablePath << ":" << error << "\n";
        return 1;
    }
    return 0;
}
