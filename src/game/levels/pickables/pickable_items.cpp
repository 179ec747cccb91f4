/*
 * Runs a drop from the throw to the reward. A spawner draws a count, makes the items one by one,
 * lets Prepare set each up and throws it, then waits out the template's existence time before it
 * reports itself gathered. Each item meanwhile runs its own timer, performs its effect and
 * destroys itself; it doesn't report back, so the two sides agree only through the template's
 * times. Currency spawners add coin shares, and the crystal spawner holds its drops until its
 * template has loaded.
 */
#include "game/levels/pickables/pickable_items.h"

#include <algorithm>
#include <utility>

#include "engine/async/waits.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/common/crystal_pickables.h"
#include "game/common/game_signals.h"
#include "game/levels/objects/level_objects.h"
#include "game/levels/pickables/coins.h"
#include "game/sound/vortane_sounds.h"
#include "services/currencies/money.h"
#include "services/wallet/backpack.h"

namespace Kestrova::Vortane::Game {

void PickableItem::Describe(Engine::TypeBuilder<PickableItem>& type) {
    type.Field("OverallExistenceTime", &PickableItem::OverallExistenceTime)
        .Field("TimeBeforePicking", &PickableItem::TimeBeforePicking)
        .Field("rb", &PickableItem::rb)
        .Field("Amount", &PickableItem::Amount);
}

Engine::FireAndForget PickableItem::Live() {
    co_await Engine::Seconds(TimeBeforePicking);
    co_await Perform();
    // Runs once the effect's task has ended, so a currency item stays for its pickingDuration.
    // With the default times it goes after 3 + 0.5 = 3.5 seconds, within the 4.5 that its spawner
    // counts.
    Engine::Destroy(GetObject());
}

void PickableCurrency::Describe(Engine::TypeBuilder<PickableCurrency>& type) {
    type.Base<PickableItem>()
        .Inject(&PickableCurrency::Backpack)
        .Inject(&PickableCurrency::MoneyFactory)
        .Inject(&PickableCurrency::Sounds)
        .Field("itemId", &PickableCurrency::itemId)
        .Field("pickingDuration", &PickableCurrency::pickingDuration)
        .Field("onPickingStarted", &PickableCurrency::onPickingStarted)
        .Field("onPickSoundId", &PickableCurrency::onPickSoundId);
}

Engine::Task<> PickableCurrency::Perform() {
    if (!itemId.empty()) {
        // Added before the wait below, so the length of the pick-up look doesn't delay the money.
        Backpack->Add(MoneyFactory->Create(itemId, Amount));
    }
    Sounds->TryPlayAndHaptic(onPickSoundId);
    onPickingStarted.Invoke();
    co_await Engine::Seconds(pickingDuration);
}

template <class T>
void PickableItemSpawner<T>::Describe(Engine::TypeBuilder<PickableItemSpawner>& type) {
    type.Inject(&PickableItemSpawner::PickableItemFactory)
        .Field("selectedPickableItem", &PickableItemSpawner::selectedPickableItem)
        .Field("positionToSpawn", &PickableItemSpawner::positionToSpawn)
        .Field("itemsCount", &PickableItemSpawner::itemsCount)
        .Field("countRandomPercent", &PickableItemSpawner::countRandomPercent)
        .Field("useCertainAmount", &PickableItemSpawner::useCertainAmount)
        .Field("delayBeforeDrop", &PickableItemSpawner::delayBeforeDrop)
        .Field("maxForce", &PickableItemSpawner::maxForce)
        .Field("dropDirection", &PickableItemSpawner::dropDirection)
        .Field("maxAngle", &PickableItemSpawner::maxAngle)
        .Field("delayBetweenItemsDrops", &PickableItemSpawner::delayBetweenItemsDrops)
        .Field("delayRandomPercent", &PickableItemSpawner::delayRandomPercent)
        .Field("useCertainDelay", &PickableItemSpawner::useCertainDelay)
        .Field("isSpawnDirectionRelative", &PickableItemSpawner::isSpawnDirectionRelative)
        .Field("AutoCollectable", &PickableItemSpawner::AutoCollectable)
        .Method("Enable", &PickableItemSpawner::Enable)
        .Method("DropReward", &PickableItemSpawner::DropReward);
}

template <class T>
void PickableItemSpawner<T>::Enable() {
    // Must come before the event: DropReward does nothing on a disabled spawner, and a chest may
    // call it while the event is raised.
    IsEnabled = true;
    if (DropsWhenEnabled()) {
        // Set before the event too, so a listener that enables the spawner again starts no second
        // drop.
        enabledDrop = true;
        OnDropRewardStarted.Raise();
        // A chest opens on the event and drops the reward itself; a spawner that nothing opens drops it alone.
        if (!openedByChest) {
            DropReward();
        }
    }
}

template <class T>
void PickableItemSpawner<T>::DropReward() {
    if (IsEnabled) {
        Drop();
    }
}

template <class T>
void PickableItemSpawner<T>::MarkGathered() {
    // Set before the event, so listeners already see the spawner as gathered and inactive. A
    // repeated drop raises the event again.
    wasGathered = true;
    OnGathered.Raise(*this);
}

template <class T>
Engine::FireAndForget PickableItemSpawner<T>::Drop() {
    // Drawn once, before the first wait, since every item's coin share is worked out from the same
    // count.
    const int count = DrawItemsCount();
    co_await Engine::Seconds(delayBeforeDrop);
    // A spawner without a template is done at once rather than holding its point for good; a draw of no items
    // still lies the template's time.
    if (selectedPickableItem) {
        for (int i = 0; i < count; ++i) {
            CreateAndDropItem(i, count);
            // Follows the last item as well: three items with pauses of 0.1 and the default times
            // are gathered after about 0.1 + 0.3 + 4.5 = 4.9 seconds.
            co_await Engine::Seconds(DrawPause());
        }
        co_await Engine::Seconds(selectedPickableItem->OverallExistenceTime);
    }
    MarkGathered();
}

template <class T>
int PickableItemSpawner<T>::DrawItemsCount() const {
    if (useCertainAmount) {
        return itemsCount;
    }
    // For 10 items and 20 percent the spread is 2, so the draw lies between 8 and 12. The cast
    // below cuts the fraction, turning 11.9 into 11, and a spread above 100 percent is held at
    // zero, never a negative count.
    const float spread = countRandomPercent * static_cast<float>(itemsCount) / 100.0F;
    const float count = static_cast<float>(itemsCount);
    return static_cast<int>(
        Engine::Application::Current().GetRandom().Range(std::max(count - spread, 0.0F), count + spread));
}

template <class T>
float PickableItemSpawner<T>::DrawPause() const {
    if (useCertainDelay) {
        return delayBetweenItemsDrops;
    }
    const float spread = delayRandomPercent * delayBetweenItemsDrops / 100.0F;
    return Engine::Application::Current().GetRandom().Range(std::max(delayBetweenItemsDrops - spread, 0.0F),
                                                            delayBetweenItemsDrops + spread);
}

template <class T>
void PickableItemSpawner<T>::CreateAndDropItem(int index, int count) {
    Engine::Transform& spawnAt = positionToSpawn ? *positionToSpawn : GetTransform();
    // The item becomes a sibling of the spawner, not its child. The factory works with the base
    // type; the cast below relies on the template being one of T.
    PickableItem& made = PickableItemFactory->CreateFromTemplate(selectedPickableItem.template As<PickableItem>(),
                                                                 GetObject().GetParent());
    T& item = static_cast<T&>(made);
    item.GetTransform().SetPosition(spawnAt.GetPosition());
    Prepare(item, index, count);

    Engine::Random& random = Engine::Application::Current().GetRandom();
    const Engine::Vector3 spread = Engine::ToEuler(maxAngle);
    // Each axis gets its own draw, so a maxAngle of 10 degrees about x turns the throw by -10 to
    // 10 there. The braces fix the order of the draws as x, y, z.
    const Engine::Quaternion turn = Engine::Euler(
        {random.Range(-spread.x, spread.x), random.Range(-spread.y, spread.y), random.Range(-spread.z, spread.z)});
    const Engine::Vector3 base = isSpawnDirectionRelative ? GetTransform().GetForward() : Engine::Vector3(0, 1, 0);
    const Engine::Vector3 direction = dropDirection * base;
    if (Engine::Rigidbody* body = item.rb.Get()) {
        // The random turn is applied after the aim, so it scatters throws around the chosen
        // direction. An item without a body just stays at the spawn point.
        body->AddForce(turn * (direction * maxForce), Engine::ForceMode::VelocityChange);
    }
}

// The template's members are defined in this source file, so a spawner of another item type needs
// its own instantiation here.
template class PickableItemSpawner<PickableCurrency>;

void PickableCurrencySpawner::Describe(Engine::TypeBuilder<PickableCurrencySpawner>& type) {
    type.Base<PickableItemSpawner<PickableCurrency>>().Inject(&PickableCurrencySpawner::CoinRewardConfig);
}

void PickableCurrencySpawner::Prepare(PickableCurrency& item, int index, int count) {
    const int total = CoinRewardConfig->GetCost(CoinSource::Boss);
    // Integer division loses a remainder, which the last item picks up: 100 coins over 3 items
    // give 33, 33 and 34, and 2 coins over 3 give 0, 0 and 2. The count is at least 1 here, since
    // a draw of no items makes no call.
    const int share = total / count;
    item.SetCost(index + 1 < count ? share : total - share * (count - 1));
}

void CrystalPickableSpawner::Describe(Engine::TypeBuilder<CrystalPickableSpawner>& type) {
    type.Base<PickableCurrencySpawner>()
        .Inject(&CrystalPickableSpawner::AddressableLoader)
        .Inject(&CrystalPickableSpawner::CrystalPickableProvider);
}

void CrystalPickableSpawner::Start() {
    // Without a crystal, loading stays the completed task it began as, so a drop goes straight on
    // with the spawner's own item.
    if (CrystalPickableProvider->HasCrystalOnCurrentLevel()) {
        loading = LoadCrystal();
    }
}

Engine::Task<> CrystalPickableSpawner::LoadCrystal() {
    const Engine::Template<PickableCurrency> crystal =
        co_await AddressableLoader->LoadAndCountRefAsync<PickableCurrency>(
            CrystalPickableProvider->GetCurrentCrystalId(), handles);
    if (crystal) {
        // Replaced before the loading task completes, so a drop that waits for it throws the
        // crystal.
        selectedPickableItem = crystal;
    } else {
        Engine::Log::Error(
            "The crystal \"{0}\" of the level has no drop template with a PickableCurrency: \"{1}\" "
            "drops its own item.",
            CrystalPickableProvider->GetCurrentCrystalId(), GetObject().GetName());
    }
}

void CrystalPickableSpawner::DropReward() {
    if (IsEnabled) {
        DropWhenLoaded();
    }
}

Engine::FireAndForget CrystalPickableSpawner::DropWhenLoaded() {
    co_await loading;
    // Named by its base class on purpose: a plain call would come back to the override and wait
    // again without ever dropping. The base checks IsEnabled once more after the wait.
    PickableCurrencySpawner::DropReward();
}

void CrystalPickableSpawner::Destroyed() {
    if (Framework::IAddressableLoader* loader = AddressableLoader.Get()) {
        // Held until now because a drop may need the template at any time in the spawner's life.
        loader->ReleaseAll(handles);
    }
}

void CollectableAbility::Describe(Engine::TypeBuilder<CollectableAbility>& type) {
    type.Inject(&CollectableAbility::signalBus)
        .Field("weaponId", &CollectableAbility::weaponId)
        .Field("disableOnCollect", &CollectableAbility::disableOnCollect)
        .Field("damageTrigger", &CollectableAbility::damageTrigger)
        .Method("Collect", &CollectableAbility::Collect);
}

void CollectableAbility::Enable() {
    if (DamageTrigger* trigger = damageTrigger.Get()) {
        trigger->Enable();
    }
}

void CollectableAbility::Collect() {
    // The trigger may be hit again, but the weapon is selected and the event raised only once.
    if (wasGathered) {
        return;
    }
    signalBus->Fire(WeaponSelected(weaponId));
    wasGathered = true;
    OnGathered.Raise(*this);
    if (disableOnCollect) {
        // Comes last, so listeners of both the signal and the event run before the object is
        // switched off.
        GetObject().SetActive(false);
    }
}

}  // namespace Kestrova::Vortane::Game
