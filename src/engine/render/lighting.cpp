#include "engine/render/lighting.h"

#include "engine/scene/world.h"

namespace Engine {

void Environment::Describe(TypeBuilder<Environment>& type) {
    type.Field("skyTop", &Environment::skyTop)
        .Field("skyHorizon", &Environment::skyHorizon)
        .Field("skyBottom", &Environment::skyBottom)
        .Field("ambientSky", &Environment::ambientSky)
        .Field("ambientEquator", &Environment::ambientEquator)
        .Field("ambientGround", &Environment::ambientGround)
        .Field("fog", &Environment::fog)
        .Field("fogStart", &Environment::fogStart)
        .Field("fogEnd", &Environment::fogEnd)
        .Field("rimColor", &Environment::rimColor)
        .Field("rimStrength", &Environment::rimStrength)
        .Field("rimPower", &Environment::rimPower);
}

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
