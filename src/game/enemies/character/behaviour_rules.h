/*
 * Two rules that read the enemy's view anew at each IsValid call and keep no result between calls.
 */
#pragma once

#include "engine/scene/type_builder.h"
#include "game/enemies/character/enemy_character_view.h"
#include "toolkit/states/state.h"

namespace Kestrova::Vortane::Game {

/// Valid once the enemy's status is at least the given one; a dead enemy is past every status.
class MinimumStatusRule final : public Toolkit::Rule {
public:
    static void Describe(Engine::TypeBuilder<MinimumStatusRule>& type) {
        type.Base<Toolkit::Rule>()
            .Field("entityView", &MinimumStatusRule::entityView)
            .Field("minimumRequiredStatus", &MinimumStatusRule::minimumRequiredStatus);
    }

    bool IsValid() const override {
        const EnemyCharacterView* view = entityView.Get();
        // The comparison rests on the numeric order of EnemyStatus, so reordering its values
        // changes which enemies pass. With a minimum whose value is 2, statuses 2 and 3 pass and 1
        // does not. A missing view fails.
        return view != nullptr && static_cast<int>(view->Status) >= static_cast<int>(minimumRequiredStatus);
    }

    Engine::Ref<EnemyCharacterView> entityView;
    EnemyStatus minimumRequiredStatus = EnemyStatus::Disabled;
};

/// Valid while whether the enemy has a target is `triggerWhenSelected`.
class TargetSelectedRule final : public Toolkit::Rule {
public:
    static void Describe(Engine::TypeBuilder<TargetSelectedRule>& type) {
        type.Base<Toolkit::Rule>()
            .Field("entityView", &TargetSelectedRule::entityView)
            .Field("triggerWhenSelected", &TargetSelectedRule::triggerWhenSelected);
    }

    bool IsValid() const override {
        const EnemyCharacterView* view = entityView.Get();
        // A missing view counts as having no target, so a rule with triggerWhenSelected set to
        // false is valid then, unlike MinimumStatusRule, which fails without a view.
        const bool selected = view != nullptr && view->GetTargetViewTransform() != nullptr;
        return selected == triggerWhenSelected;
    }

    Engine::Ref<EnemyCharacterView> entityView;
    bool triggerWhenSelected = true;
};

}  // namespace Kestrova::Vortane::Game
