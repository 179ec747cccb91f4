#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/parameter_set.h"
#include "engine/scene/asset.h"
#include "engine/scene/type_builder.h"

namespace Engine {

/// How a material shades. Every look reads `color` (a tint, "#FFFFFF" by default) and `mainTexture`; the others
/// read what is listed with them.
enum class ShaderLook : std::uint8_t {
    /// Clay in sunlight: the sun with its shadow, three-colour ambient, a rim, fog. Reads `smoothness` (0 to 1,
    /// default 0.2), `rim` (default 1) and `emission` (a colour added, default black).
    Lit,
    /// The colour as it is, with fog.
    Unlit,
    /// Adds its colour to what is behind, for glows and sparks; ignores depth writes.
    Additive,
    /// Lit, blended over what is behind by its alpha.
    Transparent,
    /// Lit, eaten away by noise as `dissolve` goes from 0 to 1, with a glowing border of `edgeColor` and
    /// `edgeWidth` (default 0.08); `noiseScale` (default 3) sets the grain. Both faces are drawn, so that the
    /// inside shows through the holes.
    Dissolve,
    /// Lit, with `overlayColor` (and `overlayTexture`) creeping over it from below as `reveal` goes from 0 to 1;
    /// `noiseScale` roughens the front, `edgeColor` lines it.
    OverlayReveal,
    /// Flat, blended by its alpha, times the vertices' colours with their alpha, without fog: images and text.
    Interface,
};

/// What a surface looks like, as content: `{"type": "Material", "look": "Lit", "parameters": {"color": "#E8A060"}}`.
/// Materials are shared; a renderer changes its own look with a property block, not by writing the material.
class Material final : public Asset {
public:
    static void Describe(TypeBuilder<Material>& type);

    Material() = default;
    Material(ShaderLook shaderLook, Color tint);

    ShaderLook look = ShaderLook::Lit;
    ParameterSet parameters;
    /// Draws both faces; leaves and flat cards want it.
    bool doubleSided = false;
    /// Added to the look's place in the drawing order (opaque looks 2000, blended ones 3000).
    int queueOffset = 0;

    /// Blended looks are drawn after the opaque ones, back to front.
    bool IsBlended() const {
        return look == ShaderLook::Transparent || look == ShaderLook::Additive || look == ShaderLook::Interface;
    }
    int GetRenderQueue() const { return (IsBlended() ? 3000 : 2000) + queueOffset; }

    float GetFloat(std::string_view name, float fallback = 0.0F) const {
        return parameters.FindFloat(name).value_or(fallback);
    }
    Color GetColor(std::string_view name, Color fallback = Color::White()) const {
        return parameters.FindColor(name).value_or(fallback);
    }
};

}  // namespace Engine
