/*
 * Subscribes to the character's activation and answers it with one tween that carries the body
 * upward. Direction and end point are drawn once per call, from the shared view random source.
 */
#include "game/enemies/character/jetpack_rising.h"

#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/enemies/character/enemy_character_view.h"
#include "toolkit/view/material_controllers.h"

namespace Kestrova::Vortane::Game {

void JetpackRising::Describe(Engine::TypeBuilder<JetpackRising>& type) {
    type.Field("character", &JetpackRising::character)
        .Field("riseHeight", &JetpackRising::riseHeight)
        .Field("maxDeltaAngle", &JetpackRising::maxDeltaAngle)
        .Field("riseTime", &JetpackRising::riseTime)
        .Field("riseEase", &JetpackRising::riseEase)
        .Method("Rise", &JetpackRising::Rise);
}

void JetpackRising::Created() {
    if (EnemyCharacterView* view = character.Get()) {
        view->OnActivated.Add(this, &JetpackRising::Rise);
    }
}

// Also described as a method by name; without a character it lifts this component's own transform
// instead.
void JetpackRising::Rise() {
    Engine::Random& random = Toolkit::ViewRandom();
    const float tilt = random.Range(0.0F, maxDeltaAngle);
    const float heading = random.Range(0.0F, 360.0F);
    // Tilts an upright vector, so its length stays the rise height: at 8 units and a 15 degree
    // tilt the body gains about 7.7 in height and drifts about 2.1 sideways.
    const Engine::Vector3 offset = Engine::Euler({tilt, heading, 0.0F}) * Engine::Vector3(0.0F, riseHeight, 0.0F);
    EnemyCharacterView* view = character.Get();
    Engine::Transform& body = view != nullptr ? view->GetTransform() : GetTransform();
    Engine::Tween::Move(body, body.GetPosition() + offset, riseTime).SetEase(riseEase).SetTarget(*this);
}

}  // namespace Kestrova::Vortane::Game
