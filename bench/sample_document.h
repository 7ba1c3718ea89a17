#pragma once
// Opens one of the sample documents the build makes, as the program opens
// it: the engine reset, the share folder as the search folder for its
// pictures. The benchmark's target defines SORA_SHARE_FOLDER.

#include "engine.h"
#include "qvi.h"

#include <QDir>
#include <QString>

/// `relative` below the share folder, e.g. "sample/house.qrm". False, with
/// `error` set, when the document cannot be opened.
inline bool openSampleDocument(const QString &relative, QString *error)
{
    const QString share = QStringLiteral(SORA_SHARE_FOLDER);
    const QString document = QDir(share).filePath(relative);
    qv::engine().reset();
    Qvi_ClearSearchPath(0);
    Qvi_SetSearchPath(0, 0, share);
    int width = 0, height = 0, bits = 0, offset = 0, flags = 0;
    QString comment;
    if (Qvi_GetBmpSize(document, width, height, bits, offset) != 0
        || Qvi_LoadFile(-1, document, comment, offset, flags) != 0) {
        *error = QStringLiteral("cannot open %1 (build the sora_sample_house target)").arg(document);
        return false;
    }
    return true;
}
