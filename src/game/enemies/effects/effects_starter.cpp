/*
 * Turns attacks on an enemy into effect states for its machine. Created subscribes to the enemy's
 * attack events; an initial attack then goes to the lethal or non-lethal table, the last valid row
 * gives an id, and the transition rules decide whether the matching state goes into the machine's
 * slot. The machine does not check what it is given, so the rules are enforced here.
 */
#include "game/enemies/effects/effects_starter.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/entity_affects_target.h"
#include "game/enemies/effects/effects_machine.h"

namespace Kestrova::Vortane::Game {

using Engine::Ref;
using Toolkit::AttackModifierType;

namespace {

template <class T>
bool Contains(std::span<const T> list, const T& value) {
    return std::ranges::find(list, value) != list.end();
}

/// Whether every element of `part` is in `whole`; true for an empty `part`.
bool AllAmong(std::span<const AttackModifierType> part, std::span<const AttackModifierType> whole) {
    return std::ranges::all_of(part, [whole](AttackModifierType type) { return Contains(whole, type); });
}

}  // namespace

void AttackMapping::Describe(Engine::TypeBuilder<AttackMapping>& type) {
    type.Field("mapping", &AttackMapping::mapping)
        .Field("typesMatchOperator", &AttackMapping::typesMatchOperator)
        .Field("validModifiers", &AttackMapping::validModifiers);
}

// The operator is read as two bits: 1 demands that the attack has every type of the row, 2 that
// the row has every type of the attack. For a row {A, B} and an attack {A, B, C}, the first holds
// and the second does not, so the row is valid under 0 or 1 and not under 2 or 3. An empty row
// under 1 accepts every attack.
bool AttackMapping::CheckIfValidFor(const Toolkit::IAttackInfo& attackInfo) const {
    const std::vector<AttackModifierType> types = attackInfo.GetModifierTypes();
    const auto demands = static_cast<unsigned>(typesMatchOperator);
    const bool rowInAttack = AllAmong(validModifiers, types);
    const bool attackInRow = AllAmong(types, validModifiers);
    return !(((demands & 1U) != 0U && !rowInAttack) || ((demands & 2U) != 0U && !attackInRow));
}

void EnemyEffectMachineSettings::Describe(Engine::TypeBuilder<EnemyEffectMachineSettings>& type) {
    type.Field("forbiddenFromToTransitions", &EnemyEffectMachineSettings::forbiddenFromToTransitions)
        .Field("sinkStates", &EnemyEffectMachineSettings::sinkStates)
        .Field("nonLethalAttackToEffectMapping", &EnemyEffectMachineSettings::nonLethalAttackToEffectMapping)
        .Field("lethalAttackToEffectMapping", &EnemyEffectMachineSettings::lethalAttackToEffectMapping);
}

bool EnemyEffectMachineSettings::SearchForMappingWithin(std::span<const AttackMapping> mappings,
                                                        const Toolkit::IAttackInfo& attackInfo,
                                                        std::string& effectStateId) {
    // Searched from the end, so a later row overrides an earlier one: general rows belong first
    // and special ones after them. Without a match the output string is left as it was.
    for (auto row = mappings.rbegin(); row != mappings.rend(); ++row) {
        if (row->CheckIfValidFor(attackInfo)) {
            effectStateId = row->Mapping();
            return true;
        }
    }
    return false;
}

bool EnemyEffectMachineSettings::CheckTransitionAllowance(const std::string& fromStateId,
                                                          const std::string& toStateId) const {
    // A sink state allows no way out, not even to itself, whatever the forbidden pairs say.
    if (Contains<std::string>(sinkStates, fromStateId)) {
        return false;
    }
    return std::ranges::none_of(forbiddenFromToTransitions, [&](const Pair<std::string>& forbidden) {
        return forbidden.MatchesInOrder(fromStateId, toStateId);
    });
}

// Makes every lethal effect a sink, so that no later hit replaces a death. Lethal ids come first,
// then the sinks already listed, each once: rows d1, d2, d1 with sinks s, d2 give d1, d2, s. The
// result is built aside because the old list is still being read.
void EnemyEffectMachineSettings::FillSinkStates() {
    std::vector<std::string> filled;
    const auto add = [&filled](const std::string& id) {
        if (!Contains<std::string>(filled, id)) {
            filled.push_back(id);
        }
    };
    for (const AttackMapping& row : lethalAttackToEffectMapping) {
        add(row.Mapping());
    }
    for (const std::string& id : sinkStates) {
        add(id);
    }
    sinkStates = std::move(filled);
}

void EnemyEffectsStarter::Describe(Engine::TypeBuilder<EnemyEffectsStarter>& type) {
    type.Field("affectsTarget", &EnemyEffectsStarter::affectsTarget)
        .Field("effectsMachine", &EnemyEffectsStarter::effectsMachine)
        .Field("availableEffects", &EnemyEffectsStarter::availableEffects)
        .Field("settings", &EnemyEffectsStarter::settings)
        .Field("runtimeStateParent", &EnemyEffectsStarter::runtimeStateParent);
}

void EnemyEffectsStarter::Created() {
    EntityAffectsTarget& target = *affectsTarget;
    target.OnInitialAttackReceived.Add(this, &EnemyEffectsStarter::RouteInitialAttack);
    target.OnAttackReceived.Add(this, &EnemyEffectsStarter::RoutePostAttack);
    // The template's states act on the enemy they lie under, unless the template binds one itself.
    if (EnemyCharacterView* enemy = GetObject().GetComponentInParent<EnemyCharacterView>(true)) {
        for (const Ref<EntityEffectsState>& state : availableEffects) {
            if (state && !state->characterView) {
                state->Initialize(*enemy);
            }
        }
    }
}

// Only lists the effect and moves its object under the parent; binding it to an enemy is left to
// the caller, as Created binds just the states listed when it runs.
void EnemyEffectsStarter::AddEffect(EntityEffectsState& effect) {
    availableEffects.emplace_back(&effect);
    Engine::Object* parent = runtimeStateParent ? &runtimeStateParent->GetObject() : &GetObject();
    effect.GetObject().SetParent(parent, true);
}

void EnemyEffectsStarter::TryFireEffectState(const std::string& effectStateId, bool fireUnsafe) {
    // Empty references are skipped, and if two states share an id the first in the list is used.
    // An id that no listed state has is ignored without a message.
    const auto found = std::ranges::find_if(availableEffects, [&effectStateId](const Ref<EntityEffectsState>& state) {
        return state && state->GetStateId() == effectStateId;
    });
    if (found == availableEffects.end()) {
        return;
    }
    EffectsMachine& machine = *effectsMachine;
    if (!fireUnsafe) {
        // A queued state is what the new one would push out of the slot, so it is judged before
        // the current one. A queued death that is a sink therefore survives another hit in the
        // same frame.
        const EntityEffectsState* from =
            machine.EnqueuedState() != nullptr ? machine.EnqueuedState() : machine.CurrentActiveState();
        if (from != nullptr && !settings->CheckTransitionAllowance(from->GetStateId(), effectStateId)) {
            return;
        }
    }
    machine.PushEffectState(**found);
}

void EnemyEffectsStarter::RouteInitialAttack(bool isDeath, const Toolkit::InitialAttack& attack) {
    Handle(isDeath ? settings->lethalAttackToEffectMapping : settings->nonLethalAttackToEffectMapping, attack);
}

void EnemyEffectsStarter::RoutePostAttack(bool /*isDeath*/, const Toolkit::PostAttack& /*attack*/) {}

void EnemyEffectsStarter::Handle(std::span<const AttackMapping> table, const Toolkit::InitialAttack& attack) {
    std::string id;
    if (!EnemyEffectMachineSettings::SearchForMappingWithin(table, attack, id)) {
        return;
    }
    const EntityEffectsState* current = effectsMachine->CurrentActiveState();
    // TryFireEffectState looks at the queued state when there is one, so the current state is
    // tested here as well. With a sink playing and another state queued, this test is the one that
    // refuses the hit.
    if (current != nullptr && !settings->CheckTransitionAllowance(current->GetStateId(), id)) {
        return;
    }
    TryFireEffectState(id, false);
}

}  // namespace Kestrova::Vortane::Game
