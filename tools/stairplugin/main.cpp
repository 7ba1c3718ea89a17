// The stair plug-in: makes a straight stair as a script for the main
// program's shape plug-ins.
//
//   sora-stair-plugin [--accept] [--set NAME=VALUE]... SCRIPT PARAMETERS [OUTPUT]
//
// SCRIPT is the script to write (~QRPLG.QRS), PARAMETERS the parameter file:
// read first when it exists (the stair edited again), written with the
// script. OUTPUT is accepted and left alone. The window asks for the values;
// キャンセル writes nothing. --accept writes at once without a window (for
// tests and scripted use), --set changes one value first (rise, run, width in
// mm, steps). Exit code 0 when written or cancelled, 1 when a file could not
// be written, 2 for bad arguments.

#include "stair_dialog.h"
#include "stair_parameters.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct Arguments {
    bool accept = false;
    QStringList assignments;
    QStringList files;
};

std::optional<Arguments> parse(const QStringList &args)
{
    Arguments a;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--accept"))
            a.accept = true;
        else if (args[i] == QLatin1String("--set") && i + 1 < args.size())
            a.assignments << args[++i];
        else if (args[i].startsWith(QLatin1String("--")))
            return std::nullopt;
        else
            a.files << args[i];
    }
    if (a.files.size() < 2 || a.files.size() > 3)
        return std::nullopt;
    return a;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    bool accept = false;
    for (int i = 1; i < argc; ++i)
        accept = accept || std::strcmp(argv[i], "--accept") == 0;
    // Without a window there is no need of a display.
    std::unique_ptr<QCoreApplication> app(accept ? new QCoreApplication(argc, argv) : new QApplication(argc, argv));

    const std::optional<Arguments> args = parse(QCoreApplication::arguments());
    if (!args) {
        std::fputs("usage: sora-stair-plugin [--accept] [--set NAME=VALUE]... SCRIPT PARAMETERS [OUTPUT]\n", stderr);
        return 2;
    }
    const QString scriptPath = args->files[0], parameterPath = args->files[1];
    stair::StairParameters parameters;
    QFile previous(parameterPath);
    if (previous.open(QIODevice::ReadOnly))
        parameters = stair::readParameterText(previous.readAll()).value_or(stair::StairParameters{});
    for (const QString &assignment : args->assignments) {
        if (!stair::setValue(parameters, assignment)) {
            std::fprintf(stderr, "sora-stair-plugin: bad value %s\n", qPrintable(assignment));
            return 2;
        }
    }
    if (!args->accept) {
        stair::StairDialog dialog(parameters);
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        parameters = dialog.parameters();
    }
    if (!writeFile(parameterPath, stair::parameterText(parameters))
        || !writeFile(scriptPath, stair::stairScript(parameters))) {
        std::fputs("sora-stair-plugin: cannot write the result\n", stderr);
        return 1;
    }
    return 0;
}
