// The ray-tracing snapshot and its Z-buffer image.

#include "qvi.h"
#include "qvi_internal.h"

#include "io/raytrace_snapshot.h"
#include "render/snapshot_from_scene.h"
#include "render/snapshot_image.h"

#include "render/offscreen_renderer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>

using namespace qv::api;

namespace {

constexpr int kLargestSide = 16384;

/// The renderer of the snapshot images, kept with its framebuffer for the
/// next image of the same size. Its context shares nothing with the panes'.
std::unique_ptr<qv::OffscreenRenderer> &imageRenderer()
{
    static std::unique_ptr<qv::OffscreenRenderer> renderer;
    return renderer;
}

/// The off-screen context must go before the application object does.
void releaseImageRenderer() { imageRenderer().reset(); }

qv::OffscreenRenderer *keptImageRenderer()
{
    std::unique_ptr<qv::OffscreenRenderer> &r = imageRenderer();
    if (r && r->isValid())
        return r.get();
    r = std::make_unique<qv::OffscreenRenderer>(4, nullptr);
    static bool releasedWithApplication = false;
    if (!releasedWithApplication && QCoreApplication::instance()) {
        qAddPostRoutine(releaseImageRenderer);
        releasedWithApplication = true;
    }
    return r->isValid() ? r.get() : nullptr;
}

/// The snapshot last written, kept for the image that usually follows at
/// once: a 1M-triangle file takes longer to read than to draw. It is taken
/// (once) only while the file is still the one written, same path, size
/// and time of change; anything else is read from the file.
class WrittenSnapshot {
public:
    void keep(const QString &path, qv::RaytraceSnapshot snapshot)
    {
        const QFileInfo info(path);
        m_path = info.absoluteFilePath();
        m_size = info.size();
        m_modified = info.lastModified();
        m_snapshot = std::move(snapshot);
    }
    void forget() { m_snapshot.reset(); }
    std::optional<qv::RaytraceSnapshot> take(const QString &path)
    {
        std::optional<qv::RaytraceSnapshot> taken;
        const QFileInfo info(path);
        if (m_snapshot && info.absoluteFilePath() == m_path && info.isFile() && info.size() == m_size
            && info.lastModified() == m_modified)
            taken = std::move(m_snapshot);
        m_snapshot.reset();
        return taken;
    }

private:
    QString m_path;
    qint64 m_size = -1;
    QDateTime m_modified;
    std::optional<qv::RaytraceSnapshot> m_snapshot;
};

WrittenSnapshot &writtenSnapshot()
{
    static WrittenSnapshot written;
    return written;
}

/// What is kept for the next image (the renderer with its framebuffer, up
/// to a few hundred megabytes for a large picture, and the snapshot just
/// written) serves a save that follows at once; a while after the last use
/// it is let go, so that a picture saved once does not hold that memory for
/// the rest of the run.
constexpr int kKeptForMs = 10000;

void releaseKept()
{
    writtenSnapshot().forget();
    releaseImageRenderer();
}

void keepForAWhile()
{
    static QPointer<QTimer> timer;
    if (!QCoreApplication::instance())
        return;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(kKeptForMs);
        QObject::connect(timer, &QTimer::timeout, releaseKept);
    }
    timer->start();
}

bool sizeValid(int width, int height)
{
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

/// Writes `image` as BMP through a temporary file renamed over `path`: a
/// failed write leaves what was there.
bool writeBmp(const QImage &image, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "BMP")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

int Qvi_RaytraceFileOut(int level, const QString &path, int width, int height)
{
    QV_FAIL_IF(!scn().part(level), -1);
    QV_FAIL_IF(!sizeValid(width, height), -1);
    QV_FAIL_IF(path.isEmpty(), -1);
    const qv::Engine &e = eng();
    qv::SnapshotOptions options;
    options.level = level;
    options.aspect = float(width) / float(height);
    // As the perspective pane draws: pictures only while shaded and textured.
    options.textures = e.textureMode != 0 && e.shadingMode != 0;
    options.resolveFile = [](const QString &name) { return qv::engine().resolveFile(name); };
    writtenSnapshot().forget();
    qv::RaytraceSnapshot snapshot = qv::snapshotFromScene(scn(), options);
    QString error;
    if (!qv::writeRaytraceSnapshot(snapshot, path, &error)) {
        qCWarning(lcQvi, "Qvi_RaytraceFileOut: %s", qPrintable(error));
        return -1;
    }
    writtenSnapshot().keep(path, std::move(snapshot));
    keepForAWhile();
    return 0;
}

int Qvi_SaveImageByZBuffer(const QString &snapshotPath, const QString &imagePath, int width, int height,
                           int /*reserved*/, int red, int green, int blue, const QString &backPicture,
                           int /*reserved2*/)
{
    QV_FAIL_IF(!sizeValid(width, height), -1);
    QV_FAIL_IF(imagePath.isEmpty(), -1);
    QString error;
    std::optional<qv::RaytraceSnapshot> snapshot = writtenSnapshot().take(snapshotPath);
    if (!snapshot)
        snapshot = qv::readRaytraceSnapshot(snapshotPath, &error);
    if (!snapshot) {
        qCWarning(lcQvi, "Qvi_SaveImageByZBuffer: %s", qPrintable(error));
        return -1;
    }
    qv::SnapshotImageOptions options;
    options.size = {width, height};
    const auto channel = [](int v) { return float(std::clamp(v, 0, 255)) / 255.0f; };
    options.background = {channel(red), channel(green), channel(blue)};
    if (!backPicture.isEmpty()) {
        options.picture = eng().resolveFile(backPicture);
        if (options.picture.isEmpty())
            qCWarning(lcQvi, "Qvi_SaveImageByZBuffer: the background picture %s is missing", qPrintable(backPicture));
    }
    options.renderer = keptImageRenderer();
    const QImage image = qv::renderSnapshotImage(std::move(*snapshot), options, &error);
    if (image.isNull()) {
        qCWarning(lcQvi, "Qvi_SaveImageByZBuffer: %s", qPrintable(error));
        return -1;
    }
    keepForAWhile();
    QV_FAIL_IF(!writeBmp(image, imagePath), -1);
    return 0;
}
