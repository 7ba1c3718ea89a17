// Colour files (.qrc): a colour's sample picture with its record and name.

#include "qvi.h"
#include "qvi_internal.h"

#include "platform/colour_file.h"

// Saves a colour's picture, record and name as one file and reads the record and name back. Both
// directions run the file work inside guarded with a fallback result, collect an error text and
// log it on failure. Saving answers -1 for a colour that cannot be encoded and -2 for a failed
// write. The assertion holds the two sets of holder constants to equal values, so that they can be
// exchanged as plain integers.
static_assert(int(QviHolderScene) == qv::Scene::HolderScene && int(QviHolderDeleted) == qv::Scene::HolderDeleted);

int Qvi_SaveColorFile(const QString &path, const QImage &picture, const qv::ColourRecord &record,
                      const QString &name)
{
    QString error;
    const qv::ColourFile file{picture, record, name};
    const int result = guarded(__func__, -2, [&] {
        // The bytes are built here just to see whether the colour can be encoded, which keeps that
        // failure apart from a failed write.
        if (qv::colourFileBytes(file, &error).isEmpty())
            return -1;
        return qv::writeColourFile(path, file, &error) ? 0 : -2;
    });
    if (result != 0)
        qCWarning(lcQvi, "%s: %s", __func__, qPrintable(error));
    return result;
}

int Qvi_LoadColorFile(const QString &path, int offset, qv::ColourRecord &record, QString &name)
{
    QString error;
    const std::optional<qv::ColourFile> file =
        guarded(__func__, std::optional<qv::ColourFile>(), [&] { return qv::readColourFile(path, &error); });
    if (!file) {
        qCWarning(lcQvi, "%s: %s", __func__, qPrintable(error));
        return -1;
    }
    int width = 0, height = 0, bits = 0, size = 0;
    // The caller's `offset` must equal the size Qvi_GetBmpSize finds for the picture. The outputs
    // are set after this check, so a mismatch leaves them as they were.
    QV_FAIL_IF(Qvi_GetBmpSize(path, width, height, bits, size) != 0 || size != offset, -1);
    record = file->record;
    name = file->name;
    return 0;
}
