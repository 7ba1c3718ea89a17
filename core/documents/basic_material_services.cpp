#include "core/documents/basic_material_services.h"

#include "core/start/working_state.h"

#include "qvi.h"

namespace sora {

BasicMaterialServices::BasicMaterialServices(WorkingState &state, Ask ask)
    : m_state(state), m_ask(std::move(ask))
{
}

void BasicMaterialServices::Lit_ResetDefaultLights()
{
    QString name;
    for (int light = Qvi_GetTopLightIndex(name); light >= 0; light = Qvi_GetTopLightIndex(name))
        if (Qvi_DelLight(light) != 0)
            break;
    const struct {
        const char *name;
        float level;
        float elevation, direction;
    } lights[] = {{"デフォルト光源", 0.431f, 45, -60}, {"補助光源", 0.235f, 30, 120}};
    for (const auto &l : lights) {
        const int index = Qvi_CreateLight();
        if (index < 0)
            continue;
        qv::LightRecord r;
        r.colour = r.secondColour = {l.level, l.level, l.level};
        r.elevation = l.elevation;
        r.direction = l.direction;
        r.type = 0;
        QString lightName = QString::fromUtf8(l.name);
        Qvi_SetLight(index, r, lightName);
    }
}

TextureQueryAnswer BasicMaterialServices::ShowTexQueryForm(int texture, const QString &imageFile)
{
    const TextureChoice choice = m_ask ? m_ask(texture, imageFile) : TextureChoice{};
    m_state.g_DocumentModified = 1;
    if (choice.answer == TextureQueryAnswer::OtherImage && !choice.imageFile.isEmpty()
        && Qvi_ChangeTextureImage(texture, choice.imageFile) == 0)
        return TextureQueryAnswer::OtherImage;
    Qvi_DeleteTexture(texture);
    return choice.answer == TextureQueryAnswer::DiscardAll ? TextureQueryAnswer::DiscardAll
                                                           : TextureQueryAnswer::DiscardThis;
}

} // namespace sora
