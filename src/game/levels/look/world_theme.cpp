/*
 * Finds a theme's entry for a kind of enemy and restyles the enemies of an area from it. The list
 * of enemies is shared by the three steps: one refreshes it from the children, the other two walk
 * it as it stands, so an enemy added since the last refresh is left alone. Without a world, the
 * first live enemy ends either restyling step with an error.
 */
#include "game/levels/look/world_theme.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/enemies/character/enemy_character_view.h"

namespace Kestrova::Vortane::Game {

const WorldEnemySetting* WorldTheme::FindEnemySetting(EnemySpecification specification) const {
    const auto found = std::ranges::find(enemiesSettings, specification, &WorldEnemySetting::specification);
    return found != enemiesSettings.end() ? &*found : nullptr;
}

void AreaStyleAdjuster::UpdateEnemiesList() {
    std::erase_if(enemies, [](const Engine::Ref<EnemyCharacterView>& enemy) { return !enemy; });
    for (EnemyCharacterView* enemy : GetObject().GetComponentsInChildren<EnemyCharacterView>()) {
        const bool listed = std::ranges::any_of(enemies, [enemy](const auto& known) { return known.Get() == enemy; });
        if (!listed) {
            enemies.emplace_back(enemy);
        }
    }
}

void AreaStyleAdjuster::UpdateEnemiesStyle() {
    for (Engine::Ref<EnemyCharacterView>& listed : enemies) {
        EnemyCharacterView* enemy = listed.Get();
        if (enemy == nullptr) {
            continue;
        }
        const WorldEnemySetting* setting = world != nullptr ? world->FindEnemySetting(enemy->Specification) : nullptr;
        // The step ends here instead of going on to the next enemy, and what was already replaced
        // stays so: for kinds A, B, A with no entry for B, the first is replaced and the last is
        // not.
        if (setting == nullptr || !setting->enemy) {
            Engine::Log::Error("<color=red>Can not replace enemy</color>");
            return;
        }
        Engine::Object& old = enemy->GetObject();
        const Engine::Transform& placement = old.GetTransform();
        EnemyCharacterView& copy = setting->enemy.Instantiate(
            {.parent = old.GetParent(), .position = placement.GetPosition(), .rotation = placement.GetRotation()});
        // The list entry moves to the copy before the old object goes, so a later material step
        // finds the new enemy. Parent and placement were read from the old object above, while it
        // still existed.
        listed = Engine::Ref<EnemyCharacterView>(&copy);
        Engine::World::Current().DestroyImmediate(old);
    }
}

void AreaStyleAdjuster::UpdateEnemiesMaterial() {
    for (const Engine::Ref<EnemyCharacterView>& listed : enemies) {
        EnemyCharacterView* enemy = listed.Get();
        if (enemy == nullptr) {
            continue;
        }
        const WorldEnemySetting* setting = world != nullptr ? world->FindEnemySetting(enemy->Specification) : nullptr;
        if (setting == nullptr || setting->enemyMaterial == nullptr) {
            Engine::Log::Error("<color>Can not find enemy material</color>");
            return;
        }
        enemy->UpdateMaterial(setting->enemyMaterial);
    }
}

}  // namespace Kestrova::Vortane::Game
