// Documents, part files and the search folders used to find what they refer to.

#include "qvi.h"
#include "qvi_internal.h"

#include "io/scene_file.h"
#include "scene/scene_merge.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

bool validList(int list) { return list >= 0 && list < int(qv::engine().searchPaths.size()); }

/// Marks the textures whose image cannot be found through the search folders.
void markMissingTextures(qv::Scene &scene)
{
    scene.editTextures().forEach([](int, qv::Texture &t) { t.missing = eng().resolveFile(t.fileName).isEmpty(); });
}

/// The facts of the BMP picture a file starts with (a picture file, the
/// preview of a document or part file, a texture bank's texture).
struct HeadPicture {
    int width = 0;
    int height = 0;
    int bits = 0;
    qint64 size = 0; ///< byte length of the picture: where the data behind it starts
};

/// The head picture's facts, or nullopt when the file has no picture a
/// reader could decode: a header that does not fit, sizes of 0, an unknown
/// bit count, uncompressed pixel rows beyond the picture's length.
std::optional<HeadPicture> headPicture(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<qint64> size = qv::bmpPreviewSize(f);
    if (!size || *size > std::numeric_limits<int>::max())
        return std::nullopt;
    const QByteArray header = f.read(std::min<qint64>(*size, 54));
    if (header.size() < 26)
        return std::nullopt;
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    const quint32 pixelOffset = qFromLittleEndian<quint32>(h + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(h + 14);
    HeadPicture pic;
    pic.size = *size;
    quint32 compression = 0;
    if (infoSize == 12) { // the oldest header: 16-bit sizes
        pic.width = qFromLittleEndian<quint16>(h + 18);
        pic.height = qFromLittleEndian<quint16>(h + 20);
        pic.bits = qFromLittleEndian<quint16>(h + 24);
    } else {
        if (infoSize < 40 || header.size() < 34)
            return std::nullopt;
        pic.width = qFromLittleEndian<qint32>(h + 18);
        const qint32 height = qFromLittleEndian<qint32>(h + 22);
        if (height == std::numeric_limits<qint32>::min())
            return std::nullopt;
        pic.height = std::abs(height);
        pic.bits = qFromLittleEndian<quint16>(h + 28);
        compression = qFromLittleEndian<quint32>(h + 30);
    }
    constexpr int kBitCounts[] = {1, 4, 8, 16, 24, 32};
    if (pic.width <= 0 || pic.height <= 0 || std::find(std::begin(kBitCounts), std::end(kBitCounts), pic.bits) == std::end(kBitCounts))
        return std::nullopt;
    // Uncompressed rows (plain or with colour masks) must all lie within the picture.
    if (compression == 0 || compression == 3) {
        const qint64 stride = (qint64(pic.width) * pic.bits + 31) / 32 * 4;
        if (stride > (*size - qint64(pixelOffset)) / pic.height) // pixelOffset <= size: bmpPreviewSize
            return std::nullopt;
    }
    return pic;
}

constexpr int kThumbnailSide = 128;

} // namespace

int Qvi_GetBmpSize(const QString &path, int &width, int &height, int &bitCount, int &byteSize)
{
    // A caller's earlier values never stay behind a failure.
    width = height = bitCount = byteSize = 0;
    const std::optional<HeadPicture> head = headPicture(path);
    QV_FAIL_IF(!head, -1);
    width = head->width;
    height = head->height;
    bitCount = head->bits;
    byteSize = int(head->size);
    return 0;
}

int Qvi_SetMessageSwitch(int on)
{
    return std::exchange(eng().messageSwitch, on);
}

int Qvi_SaveThumbnail(const QString &file, const QString &thumbFile)
{
    return guarded(__func__, -1, [&] {
        const std::optional<HeadPicture> head = headPicture(file);
        QV_FAIL_IF(!head, -1);
        QFile in(file);
        QV_FAIL_IF(!in.open(QIODevice::ReadOnly), -1);
        const QByteArray bytes = in.read(head->size);
        QImage picture;
        QV_FAIL_IF(bytes.size() != head->size || !picture.loadFromData(bytes, "BMP"), -1);
        // Scaled down to fit the square; a smaller picture keeps its size.
        if (picture.width() > kThumbnailSide || picture.height() > kThumbnailSide)
            picture = picture.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QSaveFile out(thumbFile);
        out.setDirectWriteFallback(false);
        QV_FAIL_IF(!out.open(QIODevice::WriteOnly), -2);
        QV_FAIL_IF(!picture.convertToFormat(QImage::Format_RGB888).save(&out, "BMP"), -2);
        QV_FAIL_IF(!out.commit(), -2);
        return 0;
    });
}

int Qvi_GetFileComment(const QString &path, int dataOffset, QString &title, QString &comment)
{
    return guarded(__func__, -1, [&] {
        title = QFileInfo(path).completeBaseName();
        comment.clear();
        QString error;
        const std::optional<QString> read = qv::readSceneComment(path, dataOffset, &error);
        if (!read) {
            qCWarning(lcQvi, "Qvi_GetFileComment: %s: %s", qPrintable(path), qPrintable(error));
            return -1;
        }
        comment = *read;
        return 0;
    });
}

int Qvi_LoadFile(int parent, const QString &path, QString &comment, int dataOffset, int &flags)
{
    return guarded(__func__, -1, [&] {
        QV_FAIL_IF(parent < -1 || (parent >= 0 && !constPartAt(parent)), -1);
        QV_FAIL_IF(dataOffset < 0, -1);
        QString error;
        std::optional<qv::LoadedFile> file = qv::readSceneFile(path, dataOffset, &error);
        if (!file) {
            qCWarning(lcQvi, "Qvi_LoadFile: %s: %s", qPrintable(path), qPrintable(error));
            return -1;
        }
        comment = file->comment;
        flags = file->flags;
        if (parent == -1) {
            markMissingTextures(*file->scene);
            eng().replaceScene(std::move(file->scene));
            // Documents keep the perspective view; the orthographic panes show
            // the whole of what was read.
            Qvi_ViewWholeOrthogonal(1);
            return 0;
        }
        const int part = qv::mergeSubtree(scn(), parent, *file->scene, 0);
        QV_FAIL_IF(part < 0, -1);
        markMissingTextures(scn());
        return part;
    });
}

int Qvi_SaveFile(int level, const QString &path, QString &comment, int previewSize, int flags)
{
    QV_FAIL_IF(!constPartAt(level), -1);
    QV_FAIL_IF(previewSize < 0 || path.isEmpty(), -1);
    QString error;
    if (!qv::appendSceneData(path, scn(), level, comment, previewSize, flags, &error, eng().unit())) {
        qCWarning(lcQvi, "Qvi_SaveFile: %s: %s", qPrintable(path), qPrintable(error));
        return -1;
    }
    // The document is saved: what was deleted is gone for good. A part file
    // (a level other than 0) leaves the document unsaved and the list as it is.
    if (level == 0)
        scn().purgeHidden();
    return 0;
}

int Qvi_SetSearchPath(int list, int index, const QString &folder)
{
    QV_FAIL_IF(!validList(list) || index < -1 || folder.trimmed().isEmpty(), -1);
    QStringList &l = eng().searchPaths[list];
    l.insert(index < 0 ? l.size() : std::min<qsizetype>(index, l.size()), folder);
    return 0;
}

int Qvi_ChangeSearchPath(int list, int index, const QString &folder)
{
    QV_FAIL_IF(!validList(list) || folder.trimmed().isEmpty(), -1);
    QStringList &l = eng().searchPaths[list];
    QV_FAIL_IF(index < 0 || index >= l.size(), -1);
    l[index] = folder;
    return 0;
}

int Qvi_SwapSearchPath(int list, int index, int other)
{
    QV_FAIL_IF(!validList(list), -1);
    QStringList &l = eng().searchPaths[list];
    QV_FAIL_IF(index < 0 || index >= l.size() || other < 0 || other >= l.size(), -1);
    l.swapItemsAt(index, other);
    return 0;
}

int Qvi_FindSearchPath(int list, const QString &folder)
{
    QV_FAIL_IF(!validList(list), -1);
    const QString wanted = qv::normalisedFolder(folder);
    if (wanted.isEmpty())
        return -1;
    const QStringList &l = eng().searchPaths[list];
    for (qsizetype i = 0; i < l.size(); ++i)
        if (qv::normalisedFolder(l[i]) == wanted)
            return int(i);
    return -1;
}

int Qvi_DeleteSearchPath(int list, int index)
{
    QV_FAIL_IF(!validList(list), -1);
    QStringList &l = eng().searchPaths[list];
    QV_FAIL_IF(index < 0 || index >= l.size(), -1);
    l.removeAt(index);
    return 0;
}

int Qvi_ClearSearchPath(int list)
{
    QV_FAIL_IF(!validList(list), -1);
    eng().searchPaths[list].clear();
    return 0;
}

int Qvi_GetSearchPathNum(int list)
{
    QV_FAIL_IF(!validList(list), 0);
    return int(eng().searchPaths[list].size());
}

int Qvi_GetSearchPath(int list, int index, QString &folder)
{
    QV_FAIL_IF(!validList(list), -1);
    const QStringList &l = eng().searchPaths[list];
    QV_FAIL_IF(index < 0 || index >= l.size(), -1);
    folder = l[index];
    return 0;
}

int Qvi_FindFile(const QString &name, QString &path)
{
    path = eng().resolveFile(name);
    return path.isEmpty() ? -1 : 0;
}
