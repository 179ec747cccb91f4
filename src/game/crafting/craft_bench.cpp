/*
 * Holds crystals in an ordered row of places and turns the first two into a weapon. `PushCrystal`
 * fills the first empty place and `PopCrystal` empties the last filled one, so the row behaves
 * like a stack. `TryCraft` looks up a receipt for the two ids and, if there is one, `Merge`
 * gathers the crystals at the craft point, plays sound and effects, destroys the crystals and
 * returns the weapon's id. Without a receipt the crystals stay where they are.
 */
#include "game/crafting/craft_bench.h"

#include <algorithm>

#include "engine/async/combinators.h"
#include "engine/core/data.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/common/required.h"
#include "game/crafting/crafting_desk.h"

namespace Kestrova::Vortane::Game {

void CraftingViewSettings::CheckRead(const Engine::DataNode& node) const {
    // Refusing settings without a base effect means that the first template of every pair from
    // `GetCraftEffectsFor` is set.
    if (!baseCraftingEffectPrefab) {
        node["baseCraftingEffectPrefab"].Fail("Every craft plays the base effect: name its particle template.");
    }
}

std::pair<Engine::Template<Engine::ParticleSystem>, Engine::Template<Engine::ParticleSystem>>
CraftingViewSettings::GetCraftEffectsFor(std::string_view craftResultId) const {
    // The pair is the main effect, then the extra one. A result without a mapping gets the base
    // effect and no extra; with a mapping, `optionalEffectPrefab` replaces the base when set, and
    // `effectPrefab` is the extra, which may be empty. If two mappings share an id, the first one
    // wins.
    const auto mapping = std::ranges::find(craftingEffects, craftResultId, &CraftingEffectMapping::craftResultId);
    if (mapping == craftingEffects.end()) {
        return {baseCraftingEffectPrefab, {}};
    }
    return {mapping->optionalEffectPrefab ? mapping->optionalEffectPrefab : baseCraftingEffectPrefab,
            mapping->effectPrefab};
}

void CraftSpot::Describe(Engine::TypeBuilder<CraftSpot>& type) {
    type.Field("spotPoint", &CraftSpot::spotPoint);
}

std::string CraftSpot::InsertedComponentId() const {
    const CraftingCrystalView* crystal = insertedCrystal.Get();
    return crystal != nullptr ? crystal->CrystalId : std::string();
}

void CraftBench::Describe(Engine::TypeBuilder<CraftBench>& type) {
    type.Inject(&CraftBench::weaponCrafter)
        .Field("crystalsPlaceholders", &CraftBench::crystalsPlaceholders)
        .Field("craftPoint", &CraftBench::craftPoint)
        .Field("craftingCamerasParent", &CraftBench::craftingCamerasParent)
        .Field("viewSettings", &CraftBench::viewSettings)
        .Field("craftingDeskSounds", &CraftBench::craftingDeskSounds);
}

std::string CraftBench::FirstCraftComponent() const {
    return crystalsPlaceholders.empty() ? std::string() : crystalsPlaceholders[0].InsertedComponentId();
}

// Only places 0 and 1 supply ids for crafting; a crystal in a third place does not affect the
// receipt, though `Merge` uses it up as well.
std::string CraftBench::SecondCraftComponent() const {
    return crystalsPlaceholders.size() < 2 ? std::string() : crystalsPlaceholders[1].InsertedComponentId();
}

bool CraftBench::IsFull() const {
    // A bench without any places counts as full, and `PushCrystal` then does nothing.
    return std::ranges::none_of(crystalsPlaceholders, &CraftSpot::IsEmpty);
}

int CraftBench::InsertedCrystalsAmount() const {
    return static_cast<int>(
        std::ranges::count_if(crystalsPlaceholders, [](const CraftSpot& spot) { return !spot.IsEmpty(); }));
}

bool CraftBench::Holds(const CraftingCrystalView& crystalView) const {
    return std::ranges::any_of(crystalsPlaceholders, [&crystalView](const CraftSpot& spot) {
        // Compares the view itself, not its crystal id, so another crystal of the same kind does
        // not match.
        return spot.insertedCrystal.Get() == &crystalView;
    });
}

std::optional<CraftReceipt> CraftBench::CheckForCraftAvailability() const {
    return weaponCrafter->TryCraftWith(FirstCraftComponent(), SecondCraftComponent());
}

Engine::Task<> CraftBench::PushCrystal(CraftingCrystalView& crystalView) {
    const auto spot = std::ranges::find_if(crystalsPlaceholders, &CraftSpot::IsEmpty);
    if (spot == crystalsPlaceholders.end()) {
        co_return;
    }
    // The place is taken before the move is awaited, so a second push during the movement goes to
    // the next place.
    spot->insertedCrystal = crystalView;
    Engine::Transform& point = Required(spot->spotPoint, *this, "spotPoint on a place");
    if (Engine::Transform* carrier = craftingCamerasParent.Get()) {
        crystalView.SetParent(*carrier);
    }
    co_await crystalView.MoveTo(point);
}

CraftingCrystalView* CraftBench::PopCrystal() {
    for (auto spot = crystalsPlaceholders.rbegin(); spot != crystalsPlaceholders.rend(); ++spot) {
        if (!spot->IsEmpty()) {
            // Empties the place and hands the crystal over without moving or destroying it; that
            // is left to the caller. Places holding A, B and nothing give B and leave A.
            return std::exchange(spot->insertedCrystal, {}).Get();
        }
    }
    return nullptr;
}

Engine::Task<std::optional<CraftedWeapon>> CraftBench::TryCraft() {
    const std::optional<CraftReceipt> receipt = CheckForCraftAvailability();
    if (!receipt) {
        co_return std::nullopt;
    }
    co_return co_await Merge(*receipt);
}

Engine::Task<std::optional<CraftedWeapon>> CraftBench::Merge(CraftReceipt receipt) {
    Engine::Transform& point = Required(craftPoint, *this, "craftPoint");
    std::vector<Engine::Task<>> arrivals;
    for (const CraftSpot& spot : crystalsPlaceholders) {
        if (CraftingCrystalView* crystal = spot.insertedCrystal.Get()) {
            crystal->SetInteractable(false);
            arrivals.push_back(crystal->MoveTo(point));
        }
    }
    co_await Engine::WhenAll(arrivals);
    // The task is kept and awaited at the end, so the sound and the removal of the crystals do not
    // wait for the effect to run out.
    const Engine::Task<> effects = PlayCraftEffects(receipt.Id);
    if (CraftingDeskSounds* sounds = craftingDeskSounds.Get()) {
        sounds->PlayCombineSound();
    }
    for (CraftSpot& spot : crystalsPlaceholders) {
        // The place is cleared before the object is destroyed, which leaves the bench empty and
        // ready for new crystals while the effect is awaited.
        if (CraftingCrystalView* crystal = std::exchange(spot.insertedCrystal, {}).Get()) {
            Engine::Destroy(crystal->GetObject());
        }
    }
    co_await effects;
    co_return CraftedWeapon{receipt.Id};
}

// The id is taken by value, so the coroutine owns its copy while it is suspended.
Engine::Task<> CraftBench::PlayCraftEffects(std::string craftResultId) {
    if (!viewSettings) {
        co_return;
    }
    const auto [main, extra] = viewSettings->GetCraftEffectsFor(craftResultId);
    Engine::Object& point = Required(craftPoint, *this, "craftPoint").GetObject();
    float duration = 0.0F;
    if (main) {
        Engine::ParticleSystem& effect = main.Instantiate({.parent = &point});
        effect.GetObject().SetActive(true);
        duration = effect.duration;
    }
    if (extra) {
        extra.Instantiate({.parent = &point}).GetObject().SetActive(true);
    }
    // Only the main effect sets the wait: with a main effect of 1.5 seconds and an extra one of 3,
    // the weapon is returned after 1.5 while the extra is still playing.
    co_await Engine::Seconds(duration);
}

}  // namespace Kestrova::Vortane::Game
