#pragma once
// The materials services the document commands need, until the materials
// subsystem offers its own: the lights through the engine, the texture
// question through a caller-given asker (the program's materials show
// Tex_QueryForm).

#include "core/documents/material_services.h"

#include <functional>

namespace sora {

struct WorkingState;

/// The user's answer to the missing-texture question, with the new image
/// for TextureQueryAnswer::OtherImage.
struct TextureChoice {
    TextureQueryAnswer answer = TextureQueryAnswer::DiscardThis;
    QString imageFile;
};

class BasicMaterialServices : public MaterialServices {
public:
    using Ask = std::function<TextureChoice(int texture, const QString &imageFile)>;

    /// `state` receives the modified mark; `ask` puts the question.
    BasicMaterialServices(WorkingState &state, Ask ask);

    void Lit_ResetDefaultLights() override;
    /// Deletes the texture unless another image was chosen and the engine
    /// takes it; an image that cannot be used counts as DiscardThis.
    TextureQueryAnswer ShowTexQueryForm(int texture, const QString &imageFile) override;

private:
    WorkingState &m_state;
    Ask m_ask;
};

} // namespace sora
