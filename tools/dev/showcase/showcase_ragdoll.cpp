/*
 * Turns a posed figure into a falling one, a single time. What writes the pose is stopped first,
 * then each body is freed and given its part of one push, and the `fallen` flag turns later calls
 * away before they touch anything.
 */
#include "dev/showcase/showcase_ragdoll.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "engine/tween/tween_animation.h"

namespace Kestrova::Dev {

void ShowcaseRagdoll::Describe(Engine::TypeBuilder<ShowcaseRagdoll>& type) {
    type.Field("pushForce", &ShowcaseRagdoll::pushForce)
        .Field("pushRadius", &ShowcaseRagdoll::pushRadius)
        .Field("lift", &ShowcaseRagdoll::lift);
}

void ShowcaseRagdoll::Fall(Engine::Vector3 point) {
    if (fallen) {
        return;
    }
    fallen = true;
    Engine::Object& figure = GetObject();
    for (Engine::Animator* animator : figure.GetComponentsInChildren<Engine::Animator>(true)) {
        animator->SetEnabled(false);
    }
    // An authored tween would keep writing the bones' transforms, and a written transform teleports its body.
    for (Engine::TweenAnimation* tween : figure.GetComponentsInChildren<Engine::TweenAnimation>(true)) {
        tween->Kill();
    }
    std::vector<Engine::Rigidbody*> bones = figure.GetComponentsInChildren<Engine::Rigidbody>();
    // The total needs a pass of its own, as each bone's share is measured against it.
    float mass = 0.0F;
    for (const Engine::Rigidbody* bone : bones) {
        mass += bone->GetMass();
    }
    for (Engine::Rigidbody* bone : bones) {
        // A kinematic body does not answer to forces, so it is freed before it is pushed.
        bone->SetKinematic(false);
        // Of a push of 6, bones of 1, 2 and 3 kilograms get 1, 2 and 3. If the masses add up to
        // nothing, the bones share evenly, which avoids a division by zero.
        const float share = mass > 0.0F ? bone->GetMass() / mass : 1.0F / static_cast<float>(bones.size());
        bone->AddExplosionForce(pushForce * share, point, pushRadius, lift, Engine::ForceMode::Impulse);
    }
    Engine::Log::Info("{0} falls as a ragdoll of {1} bones.", figure.GetName(), bones.size());
}

}  // namespace Kestrova::Dev
