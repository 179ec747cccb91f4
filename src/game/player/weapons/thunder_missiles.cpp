#include "game/player/weapons/thunder_missiles.h"

#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/player/character/hands_view.h"
#include "game/player/weapons/shot_lease.h"
#include "toolkit/tools/tool_extensions.h"

namespace Kestrova::Vortane::Game {

using Engine::Ref;
using Engine::Task;
using Engine::Vector3;

Task<> ThunderMissiles::PerformHandsDirectionAttack(Vector3 directionPoint, const CharacterHandsView& handsView) {
    attackUsed.Raise();
    const Vector3 start = handsView.handsCastAnchor->GetPosition();
    AnchoredMissilesLauncher& launcher = missilesLauncherPrefab.Instantiate(
        {.position = start, .rotation = Engine::LookRotation(directionPoint - start)});
    const ShotLease shot(launcher);
    const Ref<ThunderMissiles> self(this);
    co_await launcher.ShootInPointDirection(
        directionPoint,
        [self](const ReceiverResult& located) {
            if (self) {
                self->OnShootHit(located);
            }
        },
        [self](const TransformResult& located) {
            if (self) {
                self->OnShootStop(located);
            }
        });
    co_await Engine::Seconds(0.0);
}

void ThunderMissiles::OnShootHit(const ReceiverResult& located) const {
    located.result->TryReceiveAttack(directHitSetup.CreateAttack(located.position, -located.normal));
}

void ThunderMissiles::OnShootStop(const TransformResult& located) {
    Explode(located.position);
}

Engine::FireAndForget ThunderMissiles::Explode(Vector3 position) {
    explosionStart.Raise();
    if (!exploderPrefab) {
        throw Engine::Error(Engine::Format(
            "The thunder missiles on '{0}' have no exploderPrefab, so a stopped missile cannot explode: set one.",
            Toolkit::GetScenePath(GetObject())));
    }
    AoeEffect& exploder = exploderPrefab.Instantiate({.position = position, .rotation = Engine::QuaternionIdentity()});
    const Ref<AoeEffect> blast(&exploder);
    const ShotLease lease(exploder);
    const Ref<ThunderMissiles> self(this);
    co_await Engine::Seconds(0.0);
    co_await blast->StartEffect(
        [self](const ReceiverResult& located) {
            if (self) {
                self->OnExplodeHit(located);
            }
        },
        {});
    co_await Engine::Seconds(0.0);
}

void ThunderMissiles::OnExplodeHit(const ReceiverResult& located) const {
    located.result->TryReceiveAttack(blastHitSetup.CreateAttack(located.position, -located.normal));
}

}  // namespace Kestrova::Vortane::Game
