// Writes the benchmarks' generated scene as a document, for the scripts that
// measure the running program with it (tools/measure-memory.sh):
//
//   write_generated_document TRIANGLES PARTS PATH
//
// The same arguments give the same document.

#include "scene_generator.h"

#include "io/scene_file.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool triangleNumber = false, partNumber = false;
    const int triangles = args.size() == 4 ? args[1].toInt(&triangleNumber) : 0;
    const int parts = args.size() == 4 ? args[2].toInt(&partNumber) : 0;
    if (!triangleNumber || !partNumber || triangles <= 0 || parts <= 0) {
        std::fputs("usage: write_generated_document TRIANGLES PARTS PATH\n", stderr);
        return 2;
    }
    const auto scene = generateScene(triangles, parts, 7);
    QImage preview(160, 120, QImage::Format_RGB888);
    preview.fill(Qt::white);
    QString error;
    if (!qv::saveSceneFile(args[3], preview, *scene, 0, QStringLiteral("generated"), 0, &error)) {
        std::fprintf(stderr, "write_generated_document: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
