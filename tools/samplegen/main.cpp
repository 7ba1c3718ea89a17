// sora-samplegen --table <sample_house.tsv> --out <house.qrm> [--share <folder>]
//                [--script <house.qrs>] [--comment TEXT]
// Makes a sample house document from its table; --share is the share folder
// the table's texture pictures are painted into (their files count from
// it), with --script the script it went through is written too, --comment
// sets the document's comment ("サンプルハウス" by default).

#include "common/command_options.h"
#include "samplegen/house_scene.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>

namespace {

int failWith(const QString &message) { return sora::tools::failWith("sora-samplegen", message); }

} // namespace

int main(int argc, char **argv)
{
    sora::tools::UseOffscreenPlatformUnlessSet();
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("table"), QStringLiteral("The sample house's table."), QStringLiteral("file")});
    options.addOption({QStringLiteral("out"), QStringLiteral("The document written."), QStringLiteral("file")});
    options.addOption({QStringLiteral("share"), QStringLiteral("The share folder the texture pictures go to."),
                       QStringLiteral("folder")});
    options.addOption({QStringLiteral("script"), QStringLiteral("Also write the script it went through."), QStringLiteral("file")});
    options.addOption({QStringLiteral("comment"), QStringLiteral("The document's comment."), QStringLiteral("text"),
                       QStringLiteral("サンプルハウス")});
    options.process(app);
    const QString tablePath = options.value(QStringLiteral("table"));
    const QString outPath = options.value(QStringLiteral("out"));
    if (tablePath.isEmpty() || outPath.isEmpty())
        return failWith(QStringLiteral(
            "usage: sora-samplegen --table TABLE --out DOCUMENT [--share FOLDER] [--script SCRIPT] [--comment TEXT]"));

    QFile table(tablePath);
    if (!table.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("cannot read %1").arg(tablePath));
    QString error;
    if (!samplegen::WriteSampleDocument(table.readAll(), outPath, options.value(QStringLiteral("share")),
                                        options.value(QStringLiteral("comment")), options.value(QStringLiteral("script")),
                                        &error))
        return failWith(tablePath + QStringLiteral(": ") + error);
    return 0;
}
