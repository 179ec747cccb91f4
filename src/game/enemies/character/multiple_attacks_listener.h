#pragma once

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "toolkit/animation/event_wrapper.h"

namespace Kestrova::Vortane::Game {

/// Relays the numbered attack events of a clip, such as each missile of a volley.
class MultipleAttacksListener final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<MultipleAttacksListener>& type) {
        type.Method("OnAttackPerformed", &MultipleAttacksListener::OnAttackPerformed);
    }

    void OnAttackPerformed(int attackIndex) { AttackEventWrapper.Invoke(attackIndex); }

    Toolkit::EventWrapper<int> AttackEventWrapper;
};

}  // namespace Kestrova::Vortane::Game
