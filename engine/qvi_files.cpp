// Documents, part files and the search folders used to find what they refer to.

#include "qvi.h"
#include "qvi_internal.h"

#include "io/scene_file.h"
#include "scene/scene_merge.h"

#include <QFile>
#include <QtEndian>

namespace {

bool validList(int list) { return list >= 0 && list < int(qv::engine().searchPaths.size()); }

/// Marks the textures whose image cannot be found through the search folders.
void markMissingTextures(qv::Scene &scene)
{
    scene.editTextures().forEach([](int, qv::Texture &t) { t.missing = eng().resolveFile(t.fileName).isEmpty(); });
}

} // namespace

int Qvi_GetBmpSize(const QString &path, int &width, int &height, int &bitCount, int &byteSize)
{
    QFile f(path);
    QV_FAIL_IF(!f.open(QIODevice::ReadOnly), -1);
    const std::optional<qint64> size = qv::bmpPreviewSize(f);
    QV_FAIL_IF(!size || *size > std::numeric_limits<int>::max(), -1);
    const QByteArray header = f.read(30);
    QV_FAIL_IF(header.size() < 30, -1);
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    width = qFromLittleEndian<qint32>(h + 18);
    height = std::abs(qFromLittleEndian<qint32>(h + 22));
    bitCount = qFromLittleEndian<quint16>(h + 28);
    byteSize = int(*size);
    return 0;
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
    QV_FAIL_IF(!validList(list) || index < 0 || folder.isEmpty(), -1);
    QStringList &l = eng().searchPaths[list];
    l.insert(std::min<qsizetype>(index, l.size()), folder);
    return 0;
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
