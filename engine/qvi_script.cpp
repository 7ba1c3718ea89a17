// Scripts (.qrs): scenes handed over by wizards and plug-ins.

#include "qvi.h"
#include "qvi_internal.h"

#include "io/script_merge.h"
#include "io/script_reader.h"

namespace {

/// Marks the textures whose image cannot be found through the search folders.
void markMissingTextures(qv::Scene &scene)
{
    // The flag is assigned both ways, so a texture whose image can be found again loses an earlier
    // mark.
    scene.editTextures().forEach([](int, qv::Texture &t) { t.missing = eng().resolveFile(t.fileName).isEmpty(); });
}

} // namespace

int Qvi_LoadScript(int parent, const QString &path, int)
{
    return guarded(__func__, -1, [&] {
        // -1 stands for replacing the whole scene, while 0 or more must name an existing part to
        // merge under.
        QV_FAIL_IF(parent < -1 || (parent >= 0 && !constPartAt(parent)), -1);
        QString error;
        std::optional<qv::LoadedScript> script = qv::readScriptFile(path, &error);
        if (!script) {
            qCWarning(lcQvi, "Qvi_LoadScript: %s: %s", qPrintable(path), qPrintable(error));
            return -1;
        }
        if (parent == -1) {
            // The script's viewpoint has to be put into the new scene before the scene is moved
            // into the engine, as script->scene is empty afterwards.
            if (script->viewpoint)
                script->scene->currentView = *script->viewpoint;
            markMissingTextures(*script->scene);
            eng().replaceScene(std::move(script->scene));
            return 0;
        }
        QV_FAIL_IF(!qv::mergeScript(scn(), parent, *script), -1);
        // This goes over the merged scene's textures, those that were there before included.
        markMissingTextures(scn());
        return 0;
    });
}
