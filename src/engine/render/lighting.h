#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Engine {

/// How fog thickens with distance: between `fogStart` and `fogEnd`, or by `fogDensity` from the camera on.
enum class FogMode : std::uint8_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// What shiny surfaces reflect: the sky, or the environment's `customReflection` colour.
enum class ReflectionMode : std::uint8_t { Skybox = 0, Custom = 1 };

/// The light and air of a scene: a gradient sky, light from all around in three colours, a rim that lifts edges off
/// the background, and fog that melts into the sky behind it. The graphics use the first active one.
class Environment final : public Component {
public:
    static void Describe(TypeBuilder<Environment>& type);

    /// The sky straight up, at the horizon and straight down.
    Color skyTop = Color(0.32F, 0.6F, 0.93F);
    Color skyHorizon = Color(0.78F, 0.9F, 0.98F);
    Color skyBottom = Color(0.62F, 0.78F, 0.9F);
    /// When set, its `skyTop`, `skyHorizon` and `skyBottom` parameters give the sky in place of the three above.
    std::shared_ptr<const Material> skybox;
    /// Light from around, for faces that look up, sideways and down.
    Color ambientSky = Color(0.5F, 0.56F, 0.68F);
    Color ambientEquator = Color(0.42F, 0.42F, 0.46F);
    Color ambientGround = Color(0.3F, 0.26F, 0.26F);
    /// What a surface in the sun's shadow keeps of the light that the shadow takes away: black keeps nothing.
    Color shadowColor = Color(0.0F, 0.0F, 0.0F);
    /// Linear fog starts at `fogStart` metres from the camera and hides everything at `fogEnd`; exponential fog
    /// thickens by `fogDensity` a metre. Its colour is the sky's in the same direction, blended towards `fogColor`
    /// by that colour's alpha.
    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color(1.0F, 1.0F, 1.0F, 0.0F);
    float fogDensity = 0.01F;
    float fogStart = 30.0F;
    float fogEnd = 140.0F;
    /// Smooth surfaces mirror the sky (or `customReflection`) by `reflectionIntensity`, more so at grazing angles.
    /// The sky is drawn from its colours, so the resolution and the bounces of a reflection are kept for the
    /// settings that name them and change nothing in the picture.
    ReflectionMode reflectionMode = ReflectionMode::Skybox;
    Color customReflection = Color(0.0F, 0.0F, 0.0F);
    int reflectionResolution = 128;
    int reflectionBounces = 1;
    float reflectionIntensity = 0.0F;
    /// Added where a surface turns away from the camera; `rimPower` narrows it.
    Color rimColor = Color(1.0F, 0.95F, 0.85F);
    float rimStrength = 0.5F;
    float rimPower = 3.0F;

    /// The sky's three colours: the skybox's where it has them.
    Color GetSkyTop() const;
    Color GetSkyHorizon() const;
    Color GetSkyBottom() const;

    /// The first active and enabled one across the open scenes, or null.
    static const Environment* Find();
};

/// The light of the sun, shining along its object's forward axis.
class Sun final : public Component {
public:
    static void Describe(TypeBuilder<Sun>& type);

    Color color = Color(1.0F, 0.96F, 0.88F);
    float intensity = 0.85F;
    bool shadows = true;
    /// How dark a full shadow is, from 0 (none) to 1 (black but for the light from around).
    float shadowStrength = 0.75F;
    /// Metres from the camera that shadows reach.
    float shadowDistance = 40.0F;
    /// The width of the soft edge, in texels of the shadow map.
    float shadowSoftness = 1.5F;

    /// The first active and enabled one across the open scenes, or null.
    static const Sun* Find();
};

}  // namespace Engine
