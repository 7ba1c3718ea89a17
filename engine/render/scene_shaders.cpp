/*
 * Builds the GLSL text of the scene's vertex and fragment shaders from one key. The text is a run
 * of macro definitions followed by fixed source whose preprocessor blocks those macros switch on
 * or off. Light is worked out in at most one stage: either the vertex stage lights and hands on
 * the result, or it passes position and colour row for the fragment stage to light, both through
 * the same lighting functions. The values passed between the stages depend on the macros, so both
 * stages of a program must be generated from equal keys.
 */
#include "scene_shaders.h"

namespace qv::shaders {

namespace {

// Shared by both stages. The colour table holds 4 texels per colour: colour
// + opacity, ambient reflectance + highlight (0..1), reflection, emission.
constexpr const char *kCommon = R"(
uniform vec3 u_ambientLight;
#if LIGHT_FLOOR
// The least light on a surface: x everywhere, y more on a surface facing the viewer.
uniform vec2 u_lightFloor;
#endif
#if PARALLEL > 0
uniform vec3 u_parallelDirection[PARALLEL]; // towards the light
uniform vec3 u_parallelColour[PARALLEL];
#endif
#if POINTS > 0
uniform vec3 u_pointPosition[POINTS];
uniform vec3 u_pointColour[POINTS];
#endif
#if SPOTS > 0
uniform vec3 u_spotPosition[SPOTS];
uniform vec4 u_spotAxis[SPOTS];             // direction it shines in, cosine of the cone's half angle
uniform vec3 u_spotColour[SPOTS];
#endif

void addLight(vec3 l, vec3 colour, float k, vec3 n, vec3 toEye, float exponent,
              inout vec3 diffuse, inout vec3 specular)
{
    float d = max(dot(n, l), 0.0) * k;
    diffuse += colour * d;
#if SPECULAR
    vec3 h = normalize(l + toEye);
    specular += colour * (pow(max(dot(n, h), 0.0), exponent) * step(1e-4, d));
#endif
}

// Light arriving at the point p with the normal n: what multiplies the
// surface colour and what multiplies its reflection colour.
void gatherLight(vec3 p, vec3 n, vec3 toEye, float highlight, out vec3 diffuse, out vec3 specular)
{
    diffuse = vec3(0.0);
    specular = vec3(0.0);
    float exponent = 1.0 + highlight * 127.0;
#if PARALLEL > 0
    for (int i = 0; i < PARALLEL; ++i)
        addLight(u_parallelDirection[i], u_parallelColour[i], 1.0, n, toEye, exponent, diffuse, specular);
#endif
// Without highlights a light's direction need not be made unit length:
// its cosines are scaled by the inverse length instead (fewer operations
// for every pixel).
#if POINTS > 0
    for (int i = 0; i < POINTS; ++i) {
        vec3 l = u_pointPosition[i] - p;
#if SPECULAR
        addLight(normalize(l), u_pointColour[i], 1.0, n, toEye, exponent, diffuse, specular);
#else
        diffuse += u_pointColour[i] * (max(dot(n, l), 0.0) * inversesqrt(dot(l, l)));
#endif
    }
#endif
#if SPOTS > 0
    for (int i = 0; i < SPOTS; ++i) {
        vec3 l = u_spotPosition[i] - p;
        float r = inversesqrt(dot(l, l));
        // A soft edge, 0.02 of the cosine wide, about the cone's.
        float k = clamp((dot(-l, u_spotAxis[i].xyz) * r - u_spotAxis[i].w) * 50.0 + 0.5, 0.0, 1.0);
#if SPECULAR
        addLight(l * r, u_spotColour[i], k, n, toEye, exponent, diffuse, specular);
#else
        diffuse += u_spotColour[i] * (max(dot(n, l), 0.0) * r * k);
#endif
    }
#endif
}

// The light that falls on a surface's own colour: the scene's ambient and
// diffuse light, raised to the floor where that is darker.
vec3 lightOnSurface(vec3 diffuse, vec3 n, vec3 toEye)
{
#if LIGHT_FLOOR
    return max(u_ambientLight + diffuse, vec3(u_lightFloor.x + u_lightFloor.y * max(dot(n, toEye), 0.0)));
#else
    return u_ambientLight + diffuse;
#endif
}

// The lit colour of a surface of colour `base` reflecting ambient light as `ambient`.
vec3 litColour(vec3 base, vec3 ambient, vec3 diffuse, vec3 n, vec3 toEye)
{
#if LIGHT_FLOOR
    return max(u_ambientLight * ambient + base * diffuse,
               base * (u_lightFloor.x + u_lightFloor.y * max(dot(n, toEye), 0.0)));
#else
    return u_ambientLight * ambient + base * diffuse;
#endif
}
)";

// A shape's colour index is one less than its table row: index 4 reads row 5, and index -1 falls
// back to u_partColour. A row at or past u_tableSize becomes row 0, so in a table of 5 rows index
// 4 reads row 0. Texture coordinates are repeated before they are turned: with repeats (2, 1) and
// a quarter turn, (0.5, 0.25) becomes (1, 0.25) and then (-0.25, 1). The unlit look overwrites the
// lit outputs at the end, so it must stay after them.
constexpr const char *kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in int a_colour;   // the shape's colour index, -1: the part's
uniform mat4 u_viewProj;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform int u_partColour;               // table row
uniform int u_tableSize;
uniform vec3 u_eye;
uniform bool u_orthographic;
uniform vec3 u_viewForward;
#if LOOKS
uniform int u_look;                     // Look: 1 the part's colour on every shape, 4 unlit
#endif
#if FOG
out float v_fogDepth;                   // along the line of sight: exact when interpolated
#endif
#if TEXTURED
uniform vec4 u_uvTransform;             // repeat x, repeat y, cos, sin of the rotation
out vec2 v_uv;
#endif
#if PER_FRAGMENT
out vec3 v_world;
#if MODE == 1
out vec3 v_normal;
#endif
flat out int v_row;
#else
#if DRAW_COLOUR
uniform vec4 u_drawColour[4];           // the draw's row of the colour table
vec4 colourTexel(int row, int i) { return u_drawColour[i]; }
#else
uniform samplerBuffer u_materials;
vec4 colourTexel(int row, int i) { return texelFetch(u_materials, row * 4 + i); }
#endif
#if PER_VERTEX && TEXTURED
out vec4 v_light;                       // light on the image, opacity
#if ADDED
out vec3 v_added;                       // highlights and emission
#endif
#if SEALS
out vec3 v_surface;                     // the lit colour, where a seal leaves the surface bare
#endif
#else
out vec4 v_colour;
#endif
#endif

void main()
{
    vec4 world = u_model * vec4(a_position, 1.0);
    gl_Position = u_viewProj * world;
#if FOG
    v_fogDepth = dot(world.xyz - u_eye, u_viewForward);
#endif
#if TEXTURED
    vec2 uv = a_uv * u_uvTransform.xy;
    v_uv = vec2(uv.x * u_uvTransform.z - uv.y * u_uvTransform.w, uv.x * u_uvTransform.w + uv.y * u_uvTransform.z);
#endif
#if LOOKS
    int row = a_colour >= 0 && u_look != 1 ? a_colour + 1 : u_partColour;
#else
    int row = a_colour >= 0 ? a_colour + 1 : u_partColour;
#endif
    row = row < u_tableSize ? row : 0;
#if PER_FRAGMENT
    v_world = world.xyz;
#if MODE == 1
    v_normal = u_normalMatrix * a_normal;
#endif
    v_row = row;
#elif PER_VERTEX
    vec4 base = colourTexel(row, 0);
    vec4 ambient = colourTexel(row, 1);
    // Each fetch costs every vertex: none for what no colour of the scene has.
#if SPECULAR
    vec3 reflection = colourTexel(row, 2).rgb;
#else
    vec3 reflection = vec3(0.0);
#endif
#if EMISSION
    vec3 emission = colourTexel(row, 3).rgb;
#else
    vec3 emission = vec3(0.0);
#endif
#if SPECULAR || LIGHT_FLOOR
    vec3 toEye = u_orthographic ? -u_viewForward : normalize(u_eye - world.xyz);
#else
    // Only tells which side of the surface the eye is on: any length will do.
    vec3 toEye = u_orthographic ? -u_viewForward : u_eye - world.xyz;
#endif
    vec3 n = normalize(u_normalMatrix * a_normal);
    if (dot(n, toEye) < 0.0)
        n = -n; // both sides of a face are lit alike
    vec3 diffuse, specular;
    gatherLight(world.xyz, n, toEye, ambient.a, diffuse, specular);
#if TEXTURED
    v_light = vec4(lightOnSurface(diffuse, n, toEye), base.a);
#if ADDED
    v_added = reflection * specular + emission;
#endif
#if SEALS
    v_surface = min(litColour(base.rgb, ambient.rgb, diffuse, n, toEye) + reflection * specular + emission, vec3(1.0));
#endif
#else
    v_colour = vec4(min(litColour(base.rgb, ambient.rgb, diffuse, n, toEye) + reflection * specular + emission,
                        vec3(1.0)), base.a);
#endif
#if LOOKS
    if (u_look == 4) {
#if TEXTURED
        v_light = vec4(vec3(1.0), base.a);
#if ADDED
        v_added = vec3(0.0);
#endif
#if SEALS
        v_surface = base.rgb;
#endif
#else
        v_colour = base;
#endif
    }
#endif
#else
    v_colour = colourTexel(row, 0);
#endif
}
)";

// Flat shading takes its normal from the screen derivatives of the position and turns it towards
// the eye; smooth shading turns the interpolated normal by the facing of the triangle. A seal 4
// texels wide clamps u to 0.125..0.875, while the inside test uses the unclamped coordinate, so u
// = 1.3 shows the surface colour. The look is applied before the fog: the other way round, grey or
// inverted parts would change the fog colour too. Fog mixes only rgb and leaves the opacity alone.
constexpr const char *kFragment = R"(
#if TEXTURED
uniform sampler2D u_texture;
uniform int u_textureFlags;             // TextureInfo flags: 1 lit, 2 black lets through, 4 seal
in vec2 v_uv;

// The picture's colour here; false where a seal does not reach (the surface
// shows its own colour). A black texel of a picture whose black lets
// through is discarded. Sampled in uniform control flow: the mipmap level
// needs the neighbours' coordinates.
bool pictureAt(out vec3 rgb)
{
#if SEALS
    bool seal = (u_textureFlags & 4) != 0;
    vec2 uv = v_uv;
    if (seal) {
        // Once, not repeated: the edge texels stop the picture at its border.
        vec2 halfTexel = 0.5 / vec2(textureSize(u_texture, 0));
        uv = clamp(uv, halfTexel, vec2(1.0) - halfTexel);
    }
    rgb = texture(u_texture, uv).rgb;
    bool inside = !seal || (all(greaterThanEqual(v_uv, vec2(0.0))) && all(lessThanEqual(v_uv, vec2(1.0))));
#else
    rgb = texture(u_texture, v_uv).rgb;
    bool inside = true;
#endif
#if BLACK_THROUGH
    if (inside && (u_textureFlags & 2) != 0 && max(rgb.r, max(rgb.g, rgb.b)) <= BLACK_LEVEL)
        discard;
#endif
    return inside;
}
#endif
#if PER_FRAGMENT
uniform samplerBuffer u_materials;
uniform vec3 u_eye;
uniform bool u_orthographic;
uniform vec3 u_viewForward;
in vec3 v_world;
#if MODE == 1
in vec3 v_normal;
#endif
flat in int v_row;
#elif PER_VERTEX && TEXTURED
in vec4 v_light;
#if ADDED
in vec3 v_added;
#endif
#if SEALS
in vec3 v_surface;
#endif
#else
in vec4 v_colour;
#endif
layout(location = 0) out vec4 o_colour;
#if SHARE_DEPTH
// The depth each pixel kept, as its own test took it: laid in elsewhere
// (a frame share), it is tested there as it would have been.
layout(location = 1) out float o_depth;
#endif

#if FOG
uniform vec3 u_fogColour;
uniform vec4 u_fog;                     // near, 1 / (far - near), k, the floor of what is left
in float v_fogDepth;

// What is left of a point's own colour in the fog (Fog in draw_options.h).
float fogLeft()
{
    float t = clamp((v_fogDepth - u_fog.x) * u_fog.y, 0.0, 1.0);
#if FOG == 1
    return 1.0 - t;
#else
    float k = u_fog.z * t;
#if FOG == 3
    k *= k;
#endif
    return clamp((exp(-k) - u_fog.w) / (1.0 - u_fog.w), 0.0, 1.0);
#endif
}
#endif

#if LOOKS
uniform int u_look;                     // Look: 2 translucent, 3 grey, 4 unlit, 5 inverted

vec4 finishLook(vec4 c)
{
    if (u_look == 2)
        c.a = min(c.a, 0.5);
    else if (u_look == 3)
        c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    else if (u_look == 5)
        c.rgb = vec3(1.0) - c.rgb;
    return c;
}
#endif

void main()
{
#if PER_FRAGMENT
    vec4 base = texelFetch(u_materials, v_row * 4);
    vec4 ambient = texelFetch(u_materials, v_row * 4 + 1);
    // Each fetch costs every pixel: none for what no colour of the scene has.
#if SPECULAR
    vec3 reflection = texelFetch(u_materials, v_row * 4 + 2).rgb;
#else
    vec3 reflection = vec3(0.0);
#endif
#if EMISSION
    vec3 emission = texelFetch(u_materials, v_row * 4 + 3).rgb;
#else
    vec3 emission = vec3(0.0);
#endif
#if TEXTURED
    vec3 picture;
    bool onPicture = pictureAt(picture);
    if (onPicture) {
        base.rgb = picture;
        ambient.rgb = picture;
    }
#endif
#if LOOKS
    if (u_look == 4) {
        o_colour = base;
    } else {
#endif
    vec3 toEye = u_orthographic ? -u_viewForward : normalize(u_eye - v_world);
#if MODE == 0
    vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
    if (dot(n, toEye) < 0.0)
        n = -n;
#else
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing)
        n = -n;
#endif
    vec3 diffuse, specular;
    gatherLight(v_world, n, toEye, ambient.a, diffuse, specular);
    o_colour = vec4(min(litColour(base.rgb, ambient.rgb, diffuse, n, toEye) + reflection * specular + emission,
                        vec3(1.0)), base.a);
#if TEXTURED
    if (onPicture && (u_textureFlags & 1) == 0)
        o_colour.rgb = picture; // an unshaded picture at its own brightness
#endif
#if LOOKS
    }
#endif
#elif PER_VERTEX && TEXTURED
    vec3 picture;
    if (!pictureAt(picture))
#if SEALS
        o_colour = vec4(v_surface, v_light.a);
#else
        o_colour = vec4(0.0); // not reached: without seals every point is on the picture
#endif
    else if ((u_textureFlags & 1) != 0)
#if ADDED
        o_colour = vec4(min(picture * v_light.rgb + v_added, vec3(1.0)), v_light.a);
#else
        o_colour = vec4(min(picture * v_light.rgb, vec3(1.0)), v_light.a);
#endif
    else
        o_colour = vec4(picture, v_light.a);
#elif TEXTURED
    vec3 picture;
    o_colour = vec4(pictureAt(picture) ? picture : v_colour.rgb, v_colour.a);
#else
    o_colour = v_colour;
#endif
#if LOOKS
    o_colour = finishLook(o_colour);
#endif
#if FOG
    o_colour.rgb = mix(u_fogColour, o_colour.rgb, fogLeft());
#endif
#if SHARE_DEPTH
    o_depth = gl_FragCoord.z;
#endif
}
)";

} // namespace

// Writes the version line, the macros, the shared lighting functions if this stage lights, and
// then the stage's body. With mode 1, two parallel lights and no picture, the vertex source gets
// the lighting functions and writes v_colour, and the fragment source merely takes that colour
// over before any look or fog. The mode must be 0, 1 or 2, since the lit fragment path declares
// v_normal for mode 1 only and needs it for every mode but 0.
QByteArray sceneProgramSource(const SceneProgramKey &key, bool fragment)
{
    // GLSL allows nothing but white space and comments before the version line, so it has to come
    // first, and the macros have to precede the source that tests them.
    QByteArray s = "#version 330 core\n";
    s += "#define MODE " + QByteArray::number(key.mode) + '\n';
    // A flag that is off is still written, as 0, because the shaders test its value with #if and
    // not whether the name is defined. Wrapping the choice in a QByteArray makes the + join text;
    // two plain literals cannot be added.
    s += "#define TEXTURED " + QByteArray(key.textured ? "1" : "0") + '\n';
    // PER_VERTEX and PER_FRAGMENT are never both 1, and both are 0 when unlit. Mode 1 with two
    // parallel lights gives 1 and 0; one spot light more turns that into 0 and 1.
    s += "#define PER_VERTEX " + QByteArray(key.litPerVertex() ? "1" : "0") + '\n';
    s += "#define PER_FRAGMENT " + QByteArray(key.litPerFragment() ? "1" : "0") + '\n';
    // The three counts size the uniform arrays and bound the loops. A count of 0 removes the array
    // as well as its loop, as GLSL has no arrays of length zero.
    s += "#define PARALLEL " + QByteArray::number(key.parallel) + '\n';
    s += "#define POINTS " + QByteArray::number(key.point) + '\n';
    s += "#define SPOTS " + QByteArray::number(key.spot) + '\n';
    // Without SPECULAR the reflection texel is not fetched and the highlight sum stays zero. The
    // vertex stage then also skips normalising the direction to the eye, unless the light floor
    // needs its length to be one.
    s += "#define SPECULAR " + QByteArray(key.specular ? "1" : "0") + '\n';
    s += "#define EMISSION " + QByteArray(key.emission ? "1" : "0") + '\n';
    s += "#define LOOKS " + QByteArray(key.looks ? "1" : "0") + '\n';
    // Per-vertex lighting of a picture passes what light adds on top of it
    // only when some colour reflects or gives off light.
    s += "#define ADDED " + QByteArray(key.specular || key.emission ? "1" : "0") + '\n';
    // A seal or a see-through black means something only where a picture is sampled, so both
    // macros stay 0 for an untextured program whatever the key says.
    s += "#define SEALS " + QByteArray(key.textured && key.seals ? "1" : "0") + '\n';
    s += "#define BLACK_THROUGH " + QByteArray(key.textured && key.blackThrough ? "1" : "0") + '\n';
    // Fixed notation gives a decimal point, so GLSL reads a float. Six places round 10/255 up to
    // 0.039216, which keeps a channel of exactly 10 within the <= test; 11/255, about 0.0431,
    // stays visible.
    s += "#define BLACK_LEVEL " + QByteArray::number(kBlackLevel, 'f', 6) + '\n';
    s += "#define LIGHT_FLOOR " + QByteArray(key.lightFloor ? "1" : "0") + '\n';
    // When set, the vertex stage reads the four texels from u_drawColour and ignores the row it
    // worked out, so the colour table is not declared at all. Fragment-lit programs fetch from the
    // table by v_row and so must keep it.
    s += "#define DRAW_COLOUR " + QByteArray(key.drawColour && !key.litPerFragment() ? "1" : "0") + '\n';
    // Any other value means no fog; without this check a mode of 7 would take the exponential
    // branch. For linear fog from 10 to 30, a depth of 20 gives t = 0.5 and leaves half of the
    // colour. The exponential modes divide by 1 - u_fog.w, so that floor must be below 1.
    s += "#define FOG " + QByteArray::number(key.fog >= 1 && key.fog <= 3 ? key.fog : 0) + '\n';
    s += "#define SHARE_DEPTH " + QByteArray(key.shareDepth ? "1" : "0") + '\n';
    // Only the stage that lights gets the shared functions, and they go before its body because
    // GLSL needs a function declared before it is called. In them a highlight of 0 gives the
    // exponent 1 and a highlight of 1 gives 128. A spot whose cone cosine is 0.9 shines fully from
    // 0.91, at half strength at 0.9 and not at all below 0.89.
    const bool lit = fragment ? key.litPerFragment() : key.litPerVertex();
    if (lit)
        s += kCommon;
    s += fragment ? kFragment : kVertex;
    return s;
}

} // namespace qv::shaders
