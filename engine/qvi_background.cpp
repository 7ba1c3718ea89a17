// The perspective pane's background picture settings.

#include "qvi.h"
#include "qvi_internal.h"

int Qvi_GetBackInfo(int &useImage, int &fitMode, QString &imageName)
{
    const qv::Scene::BackgroundImage &b = scn().backgroundImage;
    useImage = b.useImage;
    fitMode = b.fitMode;
    imageName = b.imageName;
    return 0;
}
