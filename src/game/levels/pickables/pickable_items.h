#pragma once

#include <string>

#include "engine/assets/template.h"
#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/listener_list.h"
#include "engine/scene/type_builder.h"
#include "framework/flow/asset_loading.h"
#include "game/common/camera_target.h"
#include "game/common/point_challenge.h"
#include "game/common/template_factories.h"

namespace Engine {
class Rigidbody;
}  // namespace Engine

namespace Kestrova::Vortane::Services {
class IBackpack;
class MoneyFactory;
}  // namespace Kestrova::Vortane::Services

namespace Kestrova::Vortane::Game {

class CoinRewardConfig;
class DamageTrigger;
class ICrystalPickableProvider;
class VortaneSounds;

/// A drop: thrown out by its spawner, it lies on the level for a while, then performs its effect and goes.
class PickableItem : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PickableItem>& type);

    /// Seconds a drop of this template counts as lying on the level: its spawner is gathered this long after its
    /// last drop.
    float OverallExistenceTime = 4.5F;
    /// Seconds from the item's start to its effect.
    float TimeBeforePicking = 3.0F;
    /// Takes the throw.
    Engine::Ref<Engine::Rigidbody> rb;
    /// How much of its currency the item is worth in the backpack.
    int Amount = 1;

protected:
    void Start() override { Live(); }
    /// The item's effect; nothing here.
    virtual Engine::Task<> Perform() { return Engine::CompletedTask(); }

private:
    /// Waits, performs and goes; an effect that fails leaves the item where it lies.
    Engine::FireAndForget Live();
};

/// A drop worth an amount of a currency, which goes into the level's backpack.
class PickableCurrency : public PickableItem {
public:
    static void Describe(Engine::TypeBuilder<PickableCurrency>& type);

    /// The coin value that its spawner gave it; only coins use it.
    int GetCost() const { return cost; }
    void SetCost(int value) { cost = value; }

    /// The currency's name, such as "CrystalFire"; none adds nothing to the backpack.
    std::string itemId;
    /// Seconds that the pick-up lasts, for its look.
    float pickingDuration = 0.5F;
    Engine::ListenerList onPickingStarted;
    std::string onPickSoundId = "None";

protected:
    Engine::Task<> Perform() override;

    Engine::Injected<Services::IBackpack> Backpack;
    Engine::Injected<Services::MoneyFactory> MoneyFactory;
    Engine::Injected<VortaneSounds> Sounds;

private:
    int cost = 0;
};

/// Makes drops from their templates, injected, under a parent.
class PickableItemFactory final : public BaseFactoryFromTemplate<PickableItem> {};

/// Throws out drops of a template when it is asked to, and counts as gathered once they have had their time on the
/// level. It is a collectable of its point and a camera target while it waits.
template <class T>
class PickableItemSpawner : public Engine::Component, public ICollectable, public ICameraTarget {
public:
    static void Describe(Engine::TypeBuilder<PickableItemSpawner>& type);

    /// Raised when enabling an auto-collectable spawner starts its drop.
    Engine::Event<> OnDropRewardStarted;

    bool IsActive() const override { return IsEnabled && !wasGathered; }
    Engine::Transform& GetViewTarget() override { return GetTransform(); }
    bool WasGathered() const override { return wasGathered; }
    /// Makes it available; an auto-collectable spawner starts its drop the first time only, so that a challenge
    /// that starts again does not drop it twice.
    void Enable() override;
    /// Whether `Enable` would start a drop now: an auto-collectable spawner that was never enabled.
    bool DropsWhenEnabled() const { return AutoCollectable && !enabledDrop; }
    Engine::Object& SceneObject() override { return GetObject(); }
    /// Whether a chest drops the reward when the drop starts; without one, enabling drops it.
    void SetOpenedByChest(bool value) { openedByChest = value; }
    /// Throws out the drops of an enabled spawner, also again after an earlier drop.
    virtual void DropReward();

    Engine::Injected<PickableItemFactory> PickableItemFactory;
    Engine::Template<T> selectedPickableItem;
    /// Where the drops appear; the spawner itself when unset.
    Engine::Ref<Engine::Transform> positionToSpawn;
    int itemsCount = 1;
    /// Spread of the number of drops, in percent of `itemsCount`.
    float countRandomPercent = 0.0F;
    bool useCertainAmount = true;
    /// Seconds between the start of a drop and its first item.
    float delayBeforeDrop = 0.1F;
    /// Metres per second of the throw.
    float maxForce = 3.0F;
    /// Turns the base direction into the throw's direction.
    Engine::Quaternion dropDirection = Engine::QuaternionIdentity();
    /// Spread of each throw about each axis, in degrees.
    Engine::Quaternion maxAngle = Engine::QuaternionIdentity();
    /// Seconds between two drops, and their spread in percent.
    float delayBetweenItemsDrops = 0.1F;
    float delayRandomPercent = 0.0F;
    bool useCertainDelay = false;
    /// The base direction is the spawner's forward axis, else the world's up.
    bool isSpawnDirectionRelative = false;
    bool AutoCollectable = false;
    bool IsEnabled = false;

protected:
    /// Sets up each item as it is thrown, the `index`th of `count`; nothing here.
    virtual void Prepare(T& item, int index, int count) {
        (void)item;
        (void)index;
        (void)count;
    }
    void MarkGathered();

private:
    Engine::FireAndForget Drop();
    int DrawItemsCount() const;
    float DrawPause() const;
    void CreateAndDropItem(int index, int count);

    bool wasGathered = false;
    /// Set as enabling starts the drop, before a crystal's template has loaded, so that it starts once.
    bool enabledDrop = false;
    bool openedByChest = false;
};

/// A spawner of currency drops, which share the coin reward of a whole drop between them.
class PickableCurrencySpawner : public PickableItemSpawner<PickableCurrency> {
public:
    static void Describe(Engine::TypeBuilder<PickableCurrencySpawner>& type);

    void SetSpawnPoint(Engine::Transform& point) { positionToSpawn = &point; }
    /// Gathered at once, dropping nothing: what an enemy carried when it died.
    void FakeDropping() { MarkGathered(); }

protected:
    /// Every item but the last gets an equal share of the drop's coins; the last takes the rest.
    void Prepare(PickableCurrency& item, int index, int count) override;

    Engine::Injected<Game::CoinRewardConfig> CoinRewardConfig;
};

/// The spawner of the level's crystal: it drops the crystal that the current level gives, or its own item on a
/// level that gives none.
class CrystalPickableSpawner final : public PickableCurrencySpawner {
public:
    static void Describe(Engine::TypeBuilder<CrystalPickableSpawner>& type);

    /// Waits for the crystal's template while it loads.
    void DropReward() override;

protected:
    void Start() override;
    void Destroyed() override;

private:
    Engine::Task<> LoadCrystal();
    Engine::FireAndForget DropWhenLoaded();

    Engine::Injected<Framework::IAddressableLoader> AddressableLoader;
    Engine::Injected<ICrystalPickableProvider> CrystalPickableProvider;
    Framework::HandleQueue handles;
    Engine::Task<> loading = Engine::CompletedTask();
};

/// A weapon to pick up at a point: collecting it selects the weapon.
class CollectableAbility final : public Engine::Component, public ICollectable, public ICameraTarget {
public:
    static void Describe(Engine::TypeBuilder<CollectableAbility>& type);

    bool IsActive() const override { return !wasGathered; }
    Engine::Transform& GetViewTarget() override { return GetTransform(); }
    bool WasGathered() const override { return wasGathered; }
    /// Lets the player hit its trigger, which collects it.
    void Enable() override;
    Engine::Object& SceneObject() override { return GetObject(); }
    /// Once: selects the weapon, counts as gathered and hides when it should.
    void Collect();

    std::string weaponId;
    bool disableOnCollect = true;
    Engine::Ref<DamageTrigger> damageTrigger;

private:
    Engine::Injected<Engine::SignalBus> signalBus;
    bool wasGathered = false;
};

}  // namespace Kestrova::Vortane::Game
