/*
 * Takes one request from snapshot file to finished picture: find povray, read the snapshot, fill a
 * temporary folder with textures and scene, run povray there and load its output. Each step
 * depends on the ones before it, and a failing step shows a box and returns its exit code at once.
 * The services object supplies the message boxes and the search path, and receives the picture.
 */
#include "qvrender_app.h"

#include "pov_scene.h"
#include "pov_textures.h"
#include "povray_run.h"
#include "render_windows.h"

#include "core/basics/message_presenter.h"
#include "io/raytrace_snapshot.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace qvrender {

namespace {

using Icon = sora::MessagePresenter::Icon;
using Buttons = sora::MessagePresenter::Buttons;

int fail(RenderServices &services, const QString &text, int code)
{
    services.presenter.show(renderCaption(), text, Icon::Critical, Buttons::Ok);
    return code;
}

} // namespace

QString noPovrayMessage()
{
    return QStringLiteral("POV-Ray がインストールされていないため、高画質イメージを作成できません。\n"
                          "povray プログラム（Debian パッケージ povray）をインストールしてください。");
}

QString unreadableSnapshotMessage(const QString &path, const QString &error)
{
    return QStringLiteral("「%1」を読み込めませんでした。\n%2").arg(path, error);
}

int runRender(const RenderRequest &request, RenderServices &services)
{
    // Looked for first, so a missing program is reported before any time is spent on the snapshot.
    const QString povray = findPovray(services.searchPath);
    if (povray.isEmpty())
        return fail(services, noPovrayMessage(), kExitNoPovray);

    QString error;
    const std::optional<qv::RaytraceSnapshot> snapshot = qv::readRaytraceSnapshot(request.snapshot, &error);
    if (!snapshot)
        return fail(services, unreadableSnapshotMessage(request.snapshot, error), kExitUnreadable);

    // The folder is deleted with its contents when this object goes out of scope, on the error
    // returns too. The picture therefore has to be loaded into memory before the function ends.
    QTemporaryDir work;
    if (!work.isValid())
        return fail(services, QStringLiteral("作業フォルダを作成できませんでした。\n%1").arg(work.errorString()),
                    kExitRenderFailed);
    // An unusable texture does not stop the render: it is noted on the error output and its
    // material goes into the scene with an empty file name.
    const PovTextures textures = preparePovTextures(*snapshot, work.path());
    for (const QString &problem : textures.problems)
        std::fprintf(stderr, "qvrender: texture %s\n", qPrintable(problem));
    // Bare names are enough, because povray runs with the work folder as its current folder.
    const QString sceneName = QStringLiteral("scene.pov");
    const QString imageName = QStringLiteral("render.png");
    {
        // The inner block closes the file before povray opens it. The flush is part of the test
        // because write() may only have filled a buffer, and a full disk would show up later.
        QFile scene(QDir(work.path()).filePath(sceneName));
        const QByteArray text = povScene(*snapshot, {request.width, request.height, textures.files, textures.background, textures.backgroundSize});
        if (!scene.open(QIODevice::WriteOnly) || scene.write(text) != text.size() || !scene.flush())
            return fail(services, QStringLiteral("シーンファイルを書き込めませんでした。\n%1").arg(scene.errorString()),
                        kExitRenderFailed);
    }

    std::unique_ptr<QDialog> progress;
    if (services.showWindows)
        progress = makeRenderProgressWindow(request.width, request.height);
    const PovrayOutcome outcome = runPovray(
        povray, povrayArguments(sceneName, imageName, request.width, request.height), work.path(), progress.get());
    // Gone before any box or the picture window appears.
    progress.reset();
    switch (outcome.status) {
    // Stopping is the user's choice, so there is no box, and the rendered picture in the services
    // is left as it was.
    case PovrayOutcome::Status::Stopped: return kExitDone;
    case PovrayOutcome::Status::NotStarted:
        return fail(services, QStringLiteral("POV-Ray（%1）を起動できませんでした。\n%2").arg(povray, outcome.detail),
                    kExitRenderFailed);
    case PovrayOutcome::Status::Failed:
        return fail(services, QStringLiteral("POV-Ray がエラーで終了しました。\n\n%1").arg(outcome.detail),
                    kExitRenderFailed);
    case PovrayOutcome::Status::Finished: break;
    }
    // povray's exit code alone does not show that a readable picture was written, so loading it is
    // the last check.
    const QImage image(QDir(work.path()).filePath(imageName));
    if (image.isNull())
        return fail(services, QStringLiteral("POV-Ray の結果のイメージを読み込めませんでした。"), kExitRenderFailed);
    services.rendered = image;
    if (!services.showWindows)
        return kExitDone;
    RenderedImageWindow window(image, services.presenter);
    window.show();
    QApplication::exec();
    return kExitDone;
}

} // namespace qvrender
