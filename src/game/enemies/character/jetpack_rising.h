#pragma once

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;

/// Lifts a jetpack enemy into the air when it is given its target, a little off the vertical in a random direction.
class JetpackRising final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<JetpackRising>& type);

    void Rise();

    Engine::Ref<EnemyCharacterView> character;
    float riseHeight = 8.0F;
    /// Degrees off the vertical, at most.
    float maxDeltaAngle = 15.0F;
    /// Seconds.
    float riseTime = 3.0F;
    Engine::Ease riseEase = Engine::Ease::OutQuad;

protected:
    void Created() override;
};

}  // namespace Kestrova::Vortane::Game
