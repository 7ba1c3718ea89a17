#pragma once
// GLSL sources of the renderer's two programs.

namespace qv::shaders {

/// Scene triangles. Each vertex carries the colour index of its shape (-1:
/// the part's); colours live in a table (4 texels per row: colour + opacity,
/// ambient + highlight, reflection, emission) so that one draw covers every
/// shape of a part that shares a texture.
inline constexpr const char *kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in int a_colour;
uniform mat4 u_viewProj;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform int u_partColour;
uniform int u_tableSize;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
flat out int v_row;
void main()
{
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    int row = a_colour >= 0 ? a_colour + 1 : u_partColour;
    v_row = row < u_tableSize ? row : 0;
    gl_Position = u_viewProj * world;
}
)";

inline constexpr const char *kSceneFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
flat in int v_row;
uniform samplerBuffer u_materials;
uniform sampler2D u_texture;
uniform int u_mode;            // 0 flat, 1 smooth, 2 unlit
uniform bool u_textured;
uniform vec4 u_uvTransform;    // repeat x, repeat y, cos, sin of the rotation
uniform vec3 u_eye;
uniform bool u_orthographic;
uniform vec3 u_viewForward;
uniform int u_lightCount;
uniform vec4 u_lightPosition[8]; // w 0: direction towards the light; w 1: position
uniform vec4 u_lightSpot[8];     // spot axis, cosine of the cone's half angle (< -1: no cone)
uniform vec3 u_lightColour[8];
uniform vec3 u_ambientLight;
out vec4 o_colour;
void main()
{
    vec4 diffuse = texelFetch(u_materials, v_row * 4);
    if (u_textured) {
        vec2 uv = v_uv * u_uvTransform.xy;
        uv = vec2(uv.x * u_uvTransform.z - uv.y * u_uvTransform.w,
                  uv.x * u_uvTransform.w + uv.y * u_uvTransform.z);
        diffuse.rgb = texture(u_texture, uv).rgb;
    }
    if (u_mode == 2) {
        o_colour = diffuse;
        return;
    }
    vec3 toEye = u_orthographic ? -u_viewForward : normalize(u_eye - v_world);
    vec3 n;
    if (u_mode == 0) {
        n = normalize(cross(dFdx(v_world), dFdy(v_world)));
        if (dot(n, toEye) < 0.0)
            n = -n;
    } else {
        n = normalize(v_normal);
        if (!gl_FrontFacing)
            n = -n;
    }
    vec4 ambient = texelFetch(u_materials, v_row * 4 + 1);
    vec3 reflection = texelFetch(u_materials, v_row * 4 + 2).rgb;
    vec3 emission = texelFetch(u_materials, v_row * 4 + 3).rgb;
    vec3 ambientColour = u_textured ? diffuse.rgb : ambient.rgb;
    vec3 lit = u_ambientLight * ambientColour + emission;
    vec3 spec = vec3(0.0);
    bool shiny = any(greaterThan(reflection, vec3(0.0)));
    float exponent = 1.0 + ambient.a * 127.0;
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 l;
        float k = 1.0;
        if (u_lightPosition[i].w == 0.0) {
            l = u_lightPosition[i].xyz;
        } else {
            l = normalize(u_lightPosition[i].xyz - v_world);
            float cutoff = u_lightSpot[i].w;
            if (cutoff >= -1.0)
                k = smoothstep(cutoff - 0.01, cutoff + 0.01, dot(-l, u_lightSpot[i].xyz));
        }
        float d = max(dot(n, l), 0.0) * k;
        lit += u_lightColour[i] * diffuse.rgb * d;
        if (shiny && d > 0.0) {
            vec3 h = normalize(l + toEye);
            spec += u_lightColour[i] * reflection * (pow(max(dot(n, h), 0.0), exponent) * k);
        }
    }
    o_colour = vec4(min(lit + spec, vec3(1.0)), diffuse.a);
}
)";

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

} // namespace qv::shaders
