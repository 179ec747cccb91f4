/*
 * Gives the environment and the sun their named fields and lets other code look them up in the
 * current world. Both Find methods search anew at each call and keep nothing, so their answer
 * follows the world as it changes. The sky getters choose between a skybox material and the
 * environment's own colours.
 */
#include "engine/render/lighting.h"

#include "engine/assets/settings_asset.h"
#include "engine/scene/world.h"

namespace Engine {

// The quoted names are plain strings apart from the members they point to, so renaming a member
// does not rename its field.
void Environment::Describe(TypeBuilder<Environment>& type) {
    type.Field("skyTop", &Environment::skyTop)
        .Field("skyHorizon", &Environment::skyHorizon)
        .Field("skyBottom", &Environment::skyBottom)
        .Field("skybox", &Environment::skybox)
        .Field("ambientSky", &Environment::ambientSky)
        .Field("ambientEquator", &Environment::ambientEquator)
        .Field("ambientGround", &Environment::ambientGround)
        .Field("shadowColor", &Environment::shadowColor)
        .Field("fog", &Environment::fog)
        .Field("fogMode", &Environment::fogMode)
        .Field("fogColor", &Environment::fogColor)
        .Field("fogDensity", &Environment::fogDensity)
        .Field("fogStart", &Environment::fogStart)
        .Field("fogEnd", &Environment::fogEnd)
        .Field("rimColor", &Environment::rimColor)
        .Field("rimStrength", &Environment::rimStrength)
        .Field("rimPower", &Environment::rimPower)
        .Field("reflectionMode", &Environment::reflectionMode)
        .Field("customReflection", &Environment::customReflection)
        .Field("reflectionResolution", &Environment::reflectionResolution)
        .Field("reflectionBounces", &Environment::reflectionBounces)
        .Field("reflectionIntensity", &Environment::reflectionIntensity);
}

// The environment's own colour is passed as the fallback, so a skybox that sets only `skyTop`
// replaces that one colour, while the horizon and bottom still come from the fields here.
Color Environment::GetSkyTop() const {
    return skybox != nullptr ? skybox->GetColor("skyTop", skyTop) : skyTop;
}

Color Environment::GetSkyHorizon() const {
    return skybox != nullptr ? skybox->GetColor("skyHorizon", skyHorizon) : skyHorizon;
}

Color Environment::GetSkyBottom() const {
    return skybox != nullptr ? skybox->GetColor("skyBottom", skyBottom) : skyBottom;
}

// Null means either that there is no current world or that it holds no match, so callers must
// check before use.
const Environment* Environment::Find() {
    World* world = World::TryCurrent();
    return world != nullptr ? world->FindComponent<Environment>() : nullptr;
}

void Sun::Describe(TypeBuilder<Sun>& type) {
    type.Field("color", &Sun::color)
        .Field("intensity", &Sun::intensity)
        .Field("shadows", &Sun::shadows)
        .Field("shadowStrength", &Sun::shadowStrength)
        .Field("shadowDistance", &Sun::shadowDistance)
        .Field("shadowSoftness", &Sun::shadowSoftness);
}

const Sun* Sun::Find() {
    World* world = World::TryCurrent();
    return world != nullptr ? world->FindComponent<Sun>() : nullptr;
}

}  // namespace Engine
