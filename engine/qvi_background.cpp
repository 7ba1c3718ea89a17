// The perspective pane's background picture settings.

#include "qvi.h"
#include "qvi_internal.h"

#include <QImageReader>

// Reads and changes the scene's one background picture record. Qvi_SetBackInfo stores the switch,
// the fit mode and the name, while Qvi_SetBackImage opens the picture and records its name and
// pixel size, which Qvi_GetBackImageSize hands back.
int Qvi_GetBackInfo(int &useImage, int &fitMode, QString &imageName)
{
    const qv::Scene::BackgroundImage &b = scn().backgroundImage;
    useImage = b.useImage;
    fitMode = b.fitMode;
    imageName = b.imageName;
    return 0;
}

int Qvi_SetBackInfo(int kind, int mode, const QString &name)
{
    QV_FAIL_IF(mode != qv::kBackgroundAtOwnSize && mode != qv::kBackgroundFilled, -1);
    qv::Scene::BackgroundImage &b = scn().backgroundImage;
    b.useImage = kind != 0 ? 1 : 0;
    b.fitMode = mode;
    b.imageName = name;
    // The fields are written directly, so the scene has to be told of the change.
    scn().touch();
    return 0;
}

int Qvi_SetBackImage(const QString &name)
{
    const QString path = qv::engine().resolveFile(name);
    QV_FAIL_IF(path.isEmpty(), -1);
    QImageReader reader(path);
    // The picture is decoded in full to prove that it can be read; its size is kept and the pixels
    // are dropped on return.
    const QImage picture = reader.read();
    QV_FAIL_IF(picture.isNull(), -1);
    qv::Scene::BackgroundImage &b = scn().backgroundImage;
    // The name is stored as given, not as the resolved path.
    b.imageName = name;
    b.imageSize = picture.size();
    scn().touch();
    return 0;
}

int Qvi_GetBackImageSize(int &width, int &height)
{
    const QSize size = scn().backgroundImage.imageSize;
    width = size.width();
    height = size.height();
    return size.isEmpty() ? -1 : 0; // none loaded: an answer, not a fault
}
