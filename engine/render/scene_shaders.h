#pragma once
// GLSL of the renderer. The scene program is generated per combination of
// shading, texturing and the number of lights of each kind (see
// sceneProgramSource), so that every loop has a constant bound and every
// unused path is left out: a software rasteriser pays for each instruction
// and each value passed from vertex to fragment, taken or not.

#include <QByteArray>

namespace qv::shaders {

struct SceneProgramKey {
    int mode = 1;          ///< 0 flat, 1 smooth, 2 unlit
    bool textured = false;
    int parallel = 0, point = 0, spot = 0;
    bool specular = true;  ///< some colour of the scene reflects light
    bool emission = true;  ///< some colour of the scene gives off light
    /// Takes u_look, how the part of a draw is drawn (Look); programs without
    /// it draw every part as it is.
    bool looks = false;
    /// Some texture drawn lets black through (a discard, which costs early
    /// depth testing) or is a seal (the surface's colour passed besides).
    bool blackThrough = false;
    bool seals = false;
    /// A floor of light under the scene's own (u_lightFloor): the
    /// orthographic panes stay readable however the scene is lit.
    bool lightFloor = false;
    /// Fog over the drawn colour (Fog::mode: 0 none, 1 linear, 2 and 3
    /// exponential): u_fog and u_fogColour, and the depth passed along.
    int fog = 0;
    /// Every triangle of a draw takes one colour, u_drawColour (its row of
    /// the colour table), instead of each vertex looking its own up. Only
    /// where the vertices are lit (or unlit): fragment-lit programs ignore it.
    bool drawColour = false;
    /// Also writes each pixel's depth to a second colour target (a frame
    /// share, laid in by SceneRenderer::drawScene).
    bool shareDepth = false;
    friend bool operator==(const SceneProgramKey &, const SceneProgramKey &) = default;

    /// Smooth shading under parallel light alone is lit per vertex: exact
    /// on flat faces and close enough on curved ones. Point and spot lights
    /// vary across a face and are lit per fragment.
    bool litPerVertex() const { return mode == 1 && point == 0 && spot == 0; }
    bool litPerFragment() const { return mode != 2 && !litPerVertex(); }
};

/// Values of u_look: how a part is drawn besides its colours and lighting.
enum class Look : int {
    AsItIs = 0,
    PartColour = 1,  ///< the part's colour on every shape, not the shapes' own
    Translucent = 2, ///< at most half opaque
    Grey = 3,        ///< the lit colour's luminance
    Unlit = 4,       ///< the colour as it is, without light (emissive parts, wireframe parts)
    Inverted = 5,    ///< one minus the lit colour
};

/// A texel of a picture whose black lets through (TextureInfo::kBlackTransparent)
/// is left out when none of its channels is above this (10 of 255): pure
/// black, and the near-black a compressed picture makes of it.
inline constexpr double kBlackLevel = 10.0 / 255.0;

/// Vertex (first) or fragment shader of a scene program.
QByteArray sceneProgramSource(const SceneProgramKey &key, bool fragment);

/// Grids, the selection box and handles: positions under one matrix, a colour per vertex.
inline constexpr const char *kSimpleVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colour;
uniform mat4 u_matrix;
out vec4 v_colour;
void main()
{
    v_colour = a_colour;
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

inline constexpr const char *kSimpleFragment = R"(#version 330 core
in vec4 v_colour;
out vec4 o_colour;
void main()
{
    o_colour = v_colour;
}
)";

/// A frame share laid under the frame by depth (SceneRenderer::drawScene):
/// one triangle over the whole framebuffer; each pixel the share drew comes
/// with its depth, and the depth test keeps it where it lies nearer.
inline constexpr const char *kShareMergeVertex = R"(#version 330 core
void main()
{
    // The corners (-1, -1), (3, -1) and (-1, 3): the framebuffer and more.
    gl_Position = vec4(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char *kShareMergeFragment = R"(#version 330 core
uniform sampler2D u_colour;
uniform sampler2D u_depth;
out vec4 o_colour;
void main()
{
    ivec2 p = ivec2(gl_FragCoord.xy);
    float depth = texelFetch(u_depth, p, 0).r;
    if (depth >= 1.0)
        discard; // the share drew nothing here
    gl_FragDepth = depth;
    o_colour = texelFetch(u_colour, p, 0);
}
)";

} // namespace qv::shaders
