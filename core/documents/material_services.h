#pragma once
// What the document commands need of the materials: the two lights of a new
// scene and the question about a texture whose image was not found. The
// materials subsystem implements it; BasicMaterialServices is the program's
// own until then.

#include <QString>

namespace sora {

/// The answers of the missing-texture question.
enum class TextureQueryAnswer : int {
    DiscardThis = 0, ///< this texture is deleted (also when the question is closed)
    DiscardAll = 1,  ///< this and every following missing texture are deleted
    OtherImage = 2,  ///< another image was chosen for the texture
};

class MaterialServices {
public:
    virtual ~MaterialServices() = default;

    /// Lit_ResetDefaultLights: every light goes; the default light (index 0)
    /// and the auxiliary light (index 1) of a new scene are created anew.
    virtual void Lit_ResetDefaultLights() = 0;
    /// Tex_QueryForm.ShowTexQueryForm: asks what to do with `texture`, whose
    /// image `imageFile` was not found, and carries the answer out (the
    /// texture is deleted or given the new image; the document is then
    /// marked modified).
    virtual TextureQueryAnswer ShowTexQueryForm(int texture, const QString &imageFile) = 0;
};

} // namespace sora
