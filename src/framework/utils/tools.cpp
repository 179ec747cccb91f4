/*
 * Varies numbers at random and builds short tweens that fade canvas groups or pulse an object's
 * scale.
 */
#include "framework/utils/tools.h"

#include <algorithm>

#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"

namespace Kestrova::Vortane::Framework {

float Randomize(float value, float amount, Engine::Random& random) {
    amount = std::clamp(amount, 0.0F, 1.0F);
    const float r = random.Value();
    // Value 10 with amount 0.4 gives 8 at r = 0, 10 at r = 0.5 and 12 at r = 1.
    return (1.0F - amount / 2.0F) * value + amount * r * value;
}

Engine::Tween FadeIn(Engine::CanvasGroup& group, float duration) {
    group.GetObject().SetActive(true);
    group.alpha = 0.0F;
    // The callbacks hold a plain pointer and run after this call has returned, so the group has to
    // live as long as the tween.
    Engine::CanvasGroup* target = &group;
    return Engine::Tween::To<float>([target] { return target->alpha; },
                                    [target](float alpha) { target->alpha = alpha; }, 1.0F, duration)
        .SetTarget(group);
}

Engine::Tween FadeOut(Engine::CanvasGroup& group, float duration) {
    Engine::CanvasGroup* target = &group;
    return Engine::Tween::To<float>([target] { return target->alpha; },
                                    [target](float alpha) { target->alpha = alpha; }, 0.0F, duration)
        .SetTarget(group)
        .OnComplete([target] { target->GetObject().SetActive(false); });
}

void Punch(Engine::Transform& transform, float startScale, float punch, float duration) {
    // This comes before the scale is set, since a tween still running would write its own scale
    // over startScale.
    Engine::Tween::KillTweensOf(transform);
    transform.SetLocalScale(Engine::Vector3(startScale));
    Engine::Tween::PunchScale(transform, punch, duration, 1, 1.0F);
}

Engine::Tween DoPunch(Engine::Object& object, float scale, float duration) {
    return Engine::Tween::Scale(object.GetTransform(), Engine::Vector3(scale, scale, 0.0F), duration)
        .SetLoops(2, Engine::LoopType::Yoyo);
}

}  // namespace Kestrova::Vortane::Framework
