/*
 * Assembles the GLSL ES sources of the renderer's programs from pieces of text. Each public
 * function joins the header, then its #define lines if it has any, then shared functions, then a
 * body whose #ifdef blocks those defines switch on. Vertex and fragment sources meet through
 * variables of the same name and type, so the two halves of a program must be changed together.
 * The attribute locations and uniform names are a contract with the code that draws.
 */
#include "engine/render/shader_sources.h"

namespace Engine::Detail {
namespace {

// GLSL ES 3.00 wants #version on the very first line, so this part must lead and has no newline
// before it, unlike the raw strings below. It also gives sampler2DShadow no default precision,
// hence the last statement.
constexpr std::string_view header = "#version 300 es\nprecision highp float;\nprecision mediump sampler2DShadow;\n";

/// Per instance: four columns of the model matrix, three of the normal matrix, then a tint whose alpha is opacity.
constexpr std::string_view meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv0;
layout(location = 5) in vec4 aModel0;
layout(location = 6) in vec4 aModel1;
layout(location = 7) in vec4 aModel2;
layout(location = 8) in vec4 aModel3;
layout(location = 9) in vec3 aTurn0;
layout(location = 10) in vec3 aTurn1;
layout(location = 11) in vec3 aTurn2;
layout(location = 12) in vec4 aTint;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uSunDirection;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vOpacity;
out vec2 vUv;
out vec3 vObject;
#ifdef SHADOWS
out vec4 vShadow;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aTurn0, aTurn1, aTurn2) * aNormal;
    vColor = vec4(aColor.rgb * aTint.rgb, aColor.a);
    vOpacity = aTint.a;
    vUv = aUv0;
    vObject = aPosition;
#ifdef SHADOWS
    // The shadow map is read a little off the surface, along its normal, and the more so the more the face turns
    // from the sun: a curved body then never finds itself behind its own depth in the map.
    vec3 normal = vNormal / max(length(vNormal), 1e-6);
    float turned = clamp(1.0 - dot(normal, uSunDirection), 0.0, 1.0);
    vShadow = uShadowMatrix * vec4(world.xyz + normal * (uShadowNormalOffset * turned), 1.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Expects a unit direction and blends by its height: straight up gives uSkyTop, level uSkyHorizon,
// straight down uSkyBottom. Exponents below 1 make the colour leave the horizon quickly: at y =
// 0.25 the blend is already about 0.47. The lower half negates y because pow is undefined for a
// negative base. The sky pass and the mesh shader's fog and reflections share this text, so a mesh
// far off can fade into the very sky drawn behind it.
constexpr std::string_view skyFunction = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
vec3 Sky(vec3 direction) {
    float y = direction.y;
    if (y >= 0.0) {
        return mix(uSkyHorizon, uSkyTop, pow(y, 0.55));
    }
    return mix(uSkyHorizon, uSkyBottom, pow(-y, 0.45));
}
)";

/// Value noise in object space: the grain that dissolving and revealing follow, the same in every pass.
constexpr std::string_view noiseFunctions = R"(
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

float Grain(vec3 p) {
    return Noise(p) * 0.65 + Noise(p * 2.7 + 11.0) * 0.35;
}
)";

constexpr std::string_view meshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vOpacity;
in vec2 vUv;
in vec3 vObject;
#ifdef SHADOWS
in vec4 vShadow;
#endif
uniform vec4 uColor;
uniform sampler2D uMainTexture;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec4 uFog;
uniform vec4 uFogColor;
uniform vec3 uShadowColor;
uniform vec4 uReflection;
uniform float uReflectionSky;
uniform vec4 uRim;
uniform float uSmoothness;
uniform float uRimAmount;
uniform vec3 uEmission;
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadowParams;
uniform float uDissolve;
uniform vec4 uEdgeColor;
uniform float uEdgeWidth;
uniform float uNoiseScale;
uniform float uReveal;
uniform vec4 uOverlayColor;
uniform sampler2D uOverlayTexture;
uniform vec2 uRevealRange;
uniform float uVertexOpacity;
uniform float uAlphaClip;
out vec4 fragColor;

// The software rasteriser runs both sides of a branch, so what a draw cannot use is left out of its program.
vec4 MainTexel() {
#ifdef MAIN_TEXTURE
    return texture(uMainTexture, vUv);
#else
    return vec4(1.0);
#endif
}

float Shadow(float facing) {
#ifndef SHADOWS
    return 1.0;
#else
    if (uShadowParams.z < 0.5) {
        return 1.0;
    }
    vec3 at = vShadow.xyz / vShadow.w;
    if (at.x <= 0.0 || at.x >= 1.0 || at.y <= 0.0 || at.y >= 1.0 || at.z >= 1.0) {
        return 1.0;
    }
    // A constant bias of part of a texel's depth, grown with the slope of the face to the sun, so that a face at a
    // grazing angle, whose depth changes fast across a texel, stays clear of its own shadow.
    float cosine = clamp(facing, 0.05, 1.0);
    float slope = min(sqrt(1.0 - cosine * cosine) / cosine, 4.0);
    at.z -= uShadowParams.w * (1.0 + slope);
    // Eight bilinear looks in two rings turned against each other: a soft edge without the banding of a grid.
    float spread = uShadowParams.y;
    float lit = 0.0;
    lit += texture(uShadowMap, at + vec3(-0.35, -0.94, 0.0) * spread);
    lit += texture(uShadowMap, at + vec3(0.94, -0.35, 0.0) * spread);
    lit += texture(uShadowMap, at + vec3(0.35, 0.94, 0.0) * spread);
    lit += texture(uShadowMap, at + vec3(-0.94, 0.35, 0.0) * spread);
    lit += texture(uShadowMap, at + vec3(0.32, -0.32, 0.0) * spread);
    lit += texture(uShadowMap, at + vec3(0.32, 0.32, 0.0) * spread);
    lit += texture(uShadowMap, at + vec3(-0.32, 0.32, 0.0) * spread);
    lit += texture(uShadowMap, at + vec3(-0.32, -0.32, 0.0) * spread);
    return lit * 0.125;
#endif
}

void main() {
#ifdef INTERFACE
    fragColor = uColor * MainTexel() * vColor;
    if (fragColor.a <= uAlphaClip) {
        discard;
    }
    return;
#endif
    vec4 base = uColor * MainTexel() * vec4(vColor.rgb, mix(1.0, vColor.a, uVertexOpacity) * vOpacity);
    float occlusion = mix(vColor.a, 1.0, uVertexOpacity);
    float edge = 0.0;
#ifdef DISSOLVE
    if (uDissolve > 0.0) {
        float grain = Grain(vObject * uNoiseScale);
        float cut = grain - uDissolve * 1.05 + 0.02;
        if (cut < 0.0) {
            discard;
        }
        edge = 1.0 - smoothstep(0.0, max(uEdgeWidth, 1e-4), cut);
    }
#endif
#ifdef REVEAL
    {
        float height = clamp((vObject.y - uRevealRange.x) / max(uRevealRange.y - uRevealRange.x, 1e-4), 0.0, 1.0);
        float front = uReveal * 1.25 - height - (Grain(vObject * uNoiseScale) - 0.5) * 0.3;
        float cover = smoothstep(0.0, 0.04, front);
        vec4 overlay = uOverlayColor * texture(uOverlayTexture, vUv);
        base.rgb = mix(base.rgb, overlay.rgb, cover * overlay.a);
        edge = uReveal > 0.0 && uReveal < 1.0 ? (1.0 - smoothstep(0.0, max(uEdgeWidth, 1e-4), abs(front))) * 0.6 : 0.0;
    }
#endif
    vec3 color = base.rgb;
    vec3 toCamera = uCameraPosition - vWorld;
    float distance = length(toCamera);
    vec3 view = toCamera / max(distance, 1e-5);
#ifdef LIT
    vec3 normal = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
    float facing = dot(normal, uSunDirection);
    // A wrapped terminator: clay turns from the light softly.
    float diffuse = clamp((facing + 0.3) / 1.3, 0.0, 1.0);
    diffuse *= diffuse * (3.0 - 2.0 * diffuse) * 0.35 + 0.65 * diffuse;
    float shadow = Shadow(facing);
    float lit = mix(1.0, shadow, uShadowParams.x);
    vec3 ambient = normal.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, normal.y) : mix(uAmbientEquator, uAmbientGround, -normal.y);
    vec3 halfway = normalize(uSunDirection + view);
    float gloss = mix(6.0, 48.0, uSmoothness);
    float specular = pow(max(dot(normal, halfway), 0.0), gloss) * uSmoothness * 0.6 * lit * step(0.0, facing);
    float rim = pow(1.0 - clamp(dot(normal, view), 0.0, 1.0), uRim.w) * uRimAmount * (0.35 + 0.65 * occlusion);
    // What the shadow takes of the sun, the shadow's colour gives back.
    vec3 shade = uShadowColor * (diffuse * (1.0 - lit));
    color = base.rgb * (uSunColor * diffuse * lit + shade + ambient * occlusion) + uSunColor * specular + uRim.rgb * rim + uEmission;
    if (uReflection.a > 0.0) {
        vec3 mirrored = uReflectionSky > 0.5 ? Sky(reflect(-view, normal)) : uReflection.rgb;
        float fresnel = 0.04 + 0.96 * pow(1.0 - clamp(dot(normal, view), 0.0, 1.0), 5.0);
        color += mirrored * (uReflection.a * uSmoothness * fresnel * occlusion);
    }
#endif
    color = mix(color, uEdgeColor.rgb * 1.6, edge * uEdgeColor.a);
    float fog = 0.0;
    if (uFog.z < 1.5) {
        fog = uFog.y > uFog.x ? clamp((distance - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
        fog = fog * fog * (3.0 - 2.0 * fog);
    } else if (uFog.z < 2.5) {
        fog = 1.0 - exp(-uFog.w * distance);
    } else {
        fog = 1.0 - exp(-(uFog.w * distance) * (uFog.w * distance));
    }
#ifdef ADDITIVE
    fragColor = vec4(color * base.a * (1.0 - fog), 1.0);
#else
    color = mix(color, mix(Sky(-view), uFogColor.rgb, uFogColor.a), fog);
    fragColor = vec4(color, base.a);
#endif
}
)";

// Reads no attributes, only gl_VertexID: vertices 0, 1 and 2 give the corners (0, 0), (2, 0) and
// (0, 2), so vNdc becomes (-1, -1), (3, -1) and (-1, 3). With z equal to w the sky lies at the far
// plane, depth 1, so a depth test against a buffer cleared to 1 must accept equal depth.
constexpr std::string_view skyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle over the whole screen.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Unprojects a point on the far plane and takes the direction from the camera to it; the division
// by w is needed because the inverse matrix gives homogeneous coordinates. The sun adds two lobes
// to the sky, a tight one with power 900 and a wide glow with power 24. Five degrees from the sun
// the tight lobe has fallen to about 0.03 of its peak, while the glow still has about 0.91.
constexpr std::string_view skyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    vec3 color = Sky(direction);
    float toward = max(dot(direction, uSunDirection), 0.0);
    color += uSunColor * (pow(toward, 900.0) * 0.9 + pow(toward, 24.0) * 0.12);
    fragColor = vec4(color, 1.0);
}
)";

// Position and model columns sit at the same attribute locations as in the mesh vertex shader, so
// one vertex layout can serve both passes. The object-space position is passed on for the dissolve
// grain.
constexpr std::string_view shadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 5) in vec4 aModel0;
layout(location = 6) in vec4 aModel1;
layout(location = 7) in vec4 aModel2;
layout(location = 8) in vec4 aModel3;
uniform mat4 uViewProjection;
out vec3 vObject;
void main() {
    vObject = aPosition;
    gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// The dissolve test repeats the mesh shader's formula on the same kind of position, so that the
// holes in the shadow follow those in the mesh. Change both together, and give uDissolve and
// uNoiseScale the same values in both passes.
constexpr std::string_view shadowFragment = R"(
in vec3 vObject;
uniform float uDissolve;
uniform float uNoiseScale;
out vec4 fragColor;
void main() {
#ifdef DISSOLVE
    // What has dissolved casts no shadow either.
    if (uDissolve > 0.0 && Grain(vObject * uNoiseScale) - uDissolve * 1.05 + 0.02 < 0.0) {
        discard;
    }
#endif
    fragColor = vec4(1.0);
}
)";

// Line points are taken as world positions, since no model matrix is applied.
constexpr std::string_view lineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr std::string_view lineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The views are copied before the call returns, so a caller's local string may be among the parts.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text += part;
    }
    return text;
}

}  // namespace

// The flag must match features.shadows of the fragment shader it is linked with: that shader reads
// vShadow when shadows are on, and linking fails if no vertex output supplies it.
std::string MeshVertexShader(bool shadows) {
    return Join({header, shadows ? "#define SHADOWS\n" : "", meshVertex});
}

std::string MeshFragmentShader(ShaderLook look, MeshFeatures features) {
    std::string defines;
    if (features.shadows) {
        // Without this define, Shadow returns 1 and the map is never read.
        defines += "#define SHADOWS\n";
    }
    if (features.mainTexture) {
        // Without this define, MainTexel gives white, which leaves the product of the other
        // colours unchanged.
        defines += "#define MAIN_TEXTURE\n";
    }
    switch (look) {
        // Both looks get the same source. It writes the opacity either way, so whether the result
        // blends is up to the draw state.
        case ShaderLook::Lit:
        case ShaderLook::Transparent:
            defines += "#define LIT\n";
            break;
        case ShaderLook::Unlit:
            // The base colour goes out without lighting, but fog still applies.
            break;
        case ShaderLook::Additive:
            // Fog here fades the light to nothing instead of mixing in a fog colour, which would
            // brighten whatever lies behind when added to it. Opacity is multiplied into the
            // colour for the same kind of blending.
            defines += "#define ADDITIVE\n";
            break;
        case ShaderLook::Dissolve:
            // A pixel is discarded when its grain is below uDissolve * 1.05 - 0.02. At 0.5 the
            // bound is 0.505; at 1 it is 1.03, above the highest possible grain of 1, so nothing
            // remains. Pixels just above the bound take the edge colour.
            defines += "#define LIT\n#define DISSOLVE\n";
            break;
        case ShaderLook::OverlayReveal:
            // The overlay climbs through uRevealRange in object space with a front roughened by
            // grain. The factor 1.25 lets it finish: at uReveal 1 the top of the range still has a
            // front of at least 1.25 - 1 - 0.15 = 0.1, past the 0.04 needed for full cover.
            defines += "#define LIT\n#define REVEAL\n";
            break;
        case ShaderLook::Interface:
            // This block returns from main early, so lighting, edges and fog do not touch
            // interface pixels, and uAlphaClip takes effect only here.
            defines += "#define INTERFACE\n";
            break;
    }
    // The order is fixed: defines must precede the #ifdef lines that test them, and GLSL needs Sky
    // and Grain declared before the body calls them.
    return Join({header, defines, skyFunction, noiseFunctions, meshFragment});
}

std::string ShadowVertexShader() {
    return Join({header, shadowVertex});
}

std::string ShadowFragmentShader(bool dissolve) {
    // The noise text is the one the mesh shader gets, so the grain cannot drift between the
    // passes; without the define nothing calls it.
    return Join({header, dissolve ? "#define DISSOLVE\n" : "", noiseFunctions, shadowFragment});
}

std::string SkyVertexShader() {
    return Join({header, skyVertex});
}

std::string SkyFragmentShader() {
    // The shared sky text comes before the body because it declares the sky's uniforms and the
    // function that the body calls.
    return Join({header, skyFunction, skyFragment});
}

std::string LineVertexShader() {
    return Join({header, lineVertex});
}

std::string LineFragmentShader() {
    return Join({header, lineFragment});
}

}  // namespace Engine::Detail
