// The hierarchy listing the program's parts tree is built from.

#include "qvi.h"
#include "qvi_internal.h"

#include "io/hierarchy_listing.h"

#include <QSaveFile>

int Qvi_PartsDirInfFileOut(int part, const QString &path)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    QV_FAIL_IF(path.isEmpty(), -1);
    QSaveFile file(path);
    QV_FAIL_IF(!file.open(QIODevice::WriteOnly), -1);
    file.write(qv::hierarchyListing(scn(), part));
    QV_FAIL_IF(!file.commit(), -1);
    return 0;
}
