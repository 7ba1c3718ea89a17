/*
 * Resets the engine's lights to two named ones, and settles what becomes of a missing texture:
 * another image or deletion.
 */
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
    // Without the materials the two lights keep the engine's records for new
    // lights; the program's own records are the materials' (SceneMaterialServices).
    QString name;
    // The top light is deleted until the index comes back negative. A failed deletion ends the
    // loop, which could otherwise meet the same light for ever.
    for (int light = Qvi_GetTopLightIndex(name); light >= 0; light = Qvi_GetTopLightIndex(name))
        if (Qvi_DelLight(light) != 0)
            break;
    for (const char *lightName : {"デフォルト光源", "補助光源"}) {
        const int index = Qvi_CreateLight();
        qv::LightRecord record;
        QString kept = QString::fromUtf8(lightName);
        // The record just read goes back unchanged, so only the name is set anew.
        if (index >= 0 && Qvi_GetLight(index, record, name) == 0)
            Qvi_SetLight(index, record, kept);
    }
}

TextureQueryAnswer BasicMaterialServices::ShowTexQueryForm(int texture, const QString &imageFile)
{
    // An empty m_ask yields the default TextureChoice, whose answer is DiscardThis, so the texture
    // is deleted below.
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
