/*
 * At scene start this logs the target's damage and death, then launches a coroutine that waits out
 * the delay and wakes the enemies. Without a target neither half does anything, so the enemies are
 * left as they were.
 */
#include "dev/showcase/showcase_arena.h"

#include "engine/async/waits.h"
#include "engine/core/log.h"

namespace Kestrova::Dev {

using Kestrova::Vortane::Game::DamageHandler;
using Kestrova::Vortane::Game::EnemyCharacterView;
using Kestrova::Vortane::Game::HandledDamageInfo;

void ShowcaseArena::Describe(Engine::TypeBuilder<ShowcaseArena>& type) {
    type.Field("enemies", &ShowcaseArena::enemies)
        .Field("target", &ShowcaseArena::target)
        .Field("delay", &ShowcaseArena::delay);
}

void ShowcaseArena::Start() {
    if (DamageHandler* health = target.Get()) {
        health->OnDamageTaken.Add(this, [](const HandledDamageInfo& info) {
            Engine::Log::Info("The target's health falls from {0} to {1}.", info.FromHealth, info.ToHealth);
        });
        health->OnDeath.Add(this, [] { Engine::Log::Info("The target dies."); });
    }
    StartFight();
}

Engine::FireAndForget ShowcaseArena::StartFight() {
    co_await Engine::GameSeconds(delay);
    // Looked up after the wait, not carried over from `Start`, so the null check reflects the
    // target's state now.
    DamageHandler* health = target.Get();
    if (health == nullptr) {
        co_return;
    }
    Engine::Transform* looked = viewTarget.Get();
    Engine::Transform& faced = looked != nullptr ? *looked : health->GetTransform();
    for (const Engine::Ref<EnemyCharacterView>& enemy : enemies) {
        // An empty entry is skipped and the remaining enemies still wake.
        if (EnemyCharacterView* view = enemy.Get()) {
            view->SetWaiting();
            view->SetActiveTarget(faced);
        }
    }
    // Also logged when the list held no enemies.
    Engine::Log::Info("The arena's enemies wake.");
}

}  // namespace Kestrova::Dev
