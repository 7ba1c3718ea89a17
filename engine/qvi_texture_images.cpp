// Texture images chosen again after a read did not find them.

#include "qvi.h"
#include "qvi_internal.h"

int Qvi_ChangeTextureImage(int texture, const QString &fileName)
{
    QV_FAIL_IF(!scn().textures().alive(texture), -1);
    QV_FAIL_IF(fileName.isEmpty(), -1);
    QV_FAIL_IF(eng().resolveFile(fileName).isEmpty(), -1);
    qv::Texture *t = scn().editTextures().get(texture);
    t->fileName = fileName;
    t->missing = false;
    return 0;
}
