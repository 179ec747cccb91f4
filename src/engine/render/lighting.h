#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// The light and air of a scene: a gradient sky, light from all around in three colours, a rim that lifts edges off
/// the background, and fog that melts into the sky behind it. The graphics use the first active one.
class Environment final : public Component {
public:
    static void Describe(TypeBuilder<Environment>& type);

    /// The sky straight up, at the horizon and straight down.
    Color skyTop = Color(0.32F, 0.6F, 0.93F);
    Color skyHorizon = Color(0.78F, 0.9F, 0.98F);
    Color skyBottom = Color(0.62F, 0.78F, 0.9F);
    /// Light from around, for faces that look up, sideways and down.
    Color ambientSky = Color(0.5F, 0.56F, 0.68F);
    Color ambientEquator = Color(0.42F, 0.42F, 0.46F);
    Color ambientGround = Color(0.3F, 0.26F, 0.26F);
    /// Fog starts at `fogStart` metres from the camera and hides everything at `fogEnd`; its colour is the sky's
    /// in the same direction.
    bool fog = true;
    float fogStart = 30.0F;
    float fogEnd = 140.0F;
    /// Added where a surface turns away from the camera; `rimPower` narrows it.
    Color rimColor = Color(1.0F, 0.95F, 0.85F);
    float rimStrength = 0.5F;
    float rimPower = 3.0F;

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
