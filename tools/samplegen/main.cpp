// sora-samplegen --table <sample_house.tsv> --out <house.qrm> [--script <house.qrs>] [--comment TEXT]
// Makes a sample house document from its table; with --script the script
// it went through is written too, --comment sets the document's comment
// ("サンプルハウス" by default).

#include "common/command_options.h"
#include "librarygen/preview_painter.h"
#include "samplegen/sample_house.h"

#include "io/scene_file.h"
#include "io/script_reader.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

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
    options.addOption({QStringLiteral("script"), QStringLiteral("Also write the script it went through."), QStringLiteral("file")});
    options.addOption({QStringLiteral("comment"), QStringLiteral("The document's comment."), QStringLiteral("text"),
                       QStringLiteral("サンプルハウス")});
    options.process(app);
    const QString tablePath = options.value(QStringLiteral("table"));
    const QString outPath = options.value(QStringLiteral("out"));
    const QString scriptPath = options.value(QStringLiteral("script"));
    if (tablePath.isEmpty() || outPath.isEmpty())
        return failWith(
            QStringLiteral("usage: sora-samplegen --table TABLE --out DOCUMENT [--script SCRIPT] [--comment TEXT]"));

    QFile table(tablePath);
    if (!table.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("cannot read %1").arg(tablePath));
    QString error;
    const std::optional<QByteArray> script = samplegen::ScriptOfTable(table.readAll(), &error);
    if (!script)
        return failWith(tablePath + QStringLiteral(": ") + error);
    const std::optional<qv::LoadedScript> built = qv::readScript(*script, QString(), &error);
    if (!built)
        return failWith(QStringLiteral("the script is refused: %1").arg(error));

    QDir().mkpath(QFileInfo(outPath).absolutePath());
    if (!scriptPath.isEmpty()) {
        QFile out(scriptPath);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(*script) != script->size())
            return failWith(QStringLiteral("cannot write %1").arg(scriptPath));
    }
    // The script's viewpoint is the view the document opens with.
    if (built->viewpoint)
        built->scene->currentView = *built->viewpoint;
    // The browser shows the house by its preview, drawn like the library's.
    const QImage preview = sora::librarygen::paintPreview(*built->scene, 128);
    if (!qv::saveSceneFile(outPath, preview, *built->scene, 0, options.value(QStringLiteral("comment")), 0, &error, 2))
        return failWith(error);
    return 0;
}
