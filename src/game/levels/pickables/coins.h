#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/inject/container.h"
#include "engine/inject/lazy_injected.h"
#include "engine/scene/component.h"
#include "engine/scene/curve.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/injectable_view.h"
#include "game/levels/pickables/pickable_items.h"
#include "services/configuration/configurable.h"

namespace Engine {
class Camera;
struct Contact;
class RectTransform;
class Rigidbody;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {
class CollisionSource;
}  // namespace Kestrova::Vortane::Framework

namespace Kestrova::Vortane::Services {
class IWallet;
}  // namespace Kestrova::Vortane::Services

namespace Kestrova::Vortane::Game {

class DamageHandler;
class EnemyCharacterView;
class EnemyPlaceholder;
class IPickedCoinsCounter;

/// Where coins come from; the numbers are those of "coin_rewards".
enum class CoinSource : std::int32_t {
    /// One coin on the path.
    Picked = 0,
    /// One kill.
    Enemy = 1,
    /// The whole drop of a coin spawner.
    Boss = 2,
};

/// One entry of "coin_rewards": the coins that a source gives.
struct CoinSourceConfig {
    static void Describe(Engine::TypeBuilder<CoinSourceConfig>& type) {
        type.Field("Source", &CoinSourceConfig::Source).Field("Cost", &CoinSourceConfig::Cost);
    }

    CoinSource Source = CoinSource::Picked;
    int Cost = 0;
};

/// The coins of each source, from "coin_rewards".
class CoinRewardConfig final {
public:
    static constexpr std::string_view CoinRewardsKey = "coin_rewards";

    static void DescribeConfig(Services::ConfigurableBuilder<CoinRewardConfig>& type);

    /// The first entry's; throws Error for a source that the configuration does not price.
    int GetCost(CoinSource source) const;

    std::vector<Game::CoinSourceConfig> CoinSourceConfig;
};

class CoinRewardEffect;

/// Sends flying coins from the level to the coin counter; it sits in an interface canvas and publishes itself to
/// the container, where the coins find it when they are picked.
class CoinRewardSpawner final : public Framework::InjectableView<CoinRewardSpawner> {
public:
    static void Describe(Engine::TypeBuilder<CoinRewardSpawner>& type);

    /// One flying coin worth `cost`, from the screen point of `worldPosition`.
    void PlayAddScoreEffect(Engine::Vector3 worldPosition, int cost);

    Engine::Template<CoinRewardEffect> coinRewardEffect;
    /// Where the coins fly to.
    Engine::Ref<Engine::RectTransform> targetPosition;
    /// The camera that sees the level; the main camera when unset, since the level brings its own.
    Engine::Ref<Engine::Camera> cam;

protected:
    void Start() override;

private:
    /// The scale of the nearest canvas above, read once at the start: screen pixels per canvas unit.
    Engine::Vector3 localScale{1.0F};
};

/// A flying coin: it moves to its target and pays its coins into the wallet as it arrives.
class CoinRewardEffect final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CoinRewardEffect>& type);

    /// Seconds of the flight.
    float duration = 0.6F;
    Engine::Curve moveAnimation = Engine::Curve::EaseInOut();
    std::string onCoinAddingSoundId = "None";
    /// Set by the spawner: the coins it carries and where it flies to, in the canvas's units.
    int Cost = 0;
    Engine::Vector2 targetPosition{0.0F};

protected:
    void Start() override;

private:
    void Arrive();

    Engine::Injected<Services::IWallet> Wallet;
    Engine::Injected<VortaneSounds> Sounds;
};

/// A coin on the path: anything that touches it picks it. It waits switched off until something switches it on.
class CoinView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CoinView>& type);

    /// Picks the coin once, at its place, for the configured coins of a path coin.
    void GetPicked(Engine::Rigidbody* body, const Engine::Contact& collision);

    Engine::Ref<Framework::CollisionSource> collisionSource;

protected:
    void Created() override;
    void Start() override;
    void Destroyed() override;

private:
    Engine::LazyInjected<Game::CoinRewardSpawner> CoinRewardSpawner;
    Engine::Injected<IPickedCoinsCounter> PickedCoinsCounter;
    Engine::Injected<Game::CoinRewardConfig> CoinRewardConfig;
    bool picked = false;
};

/// A coin that a spawner throws out and that picks itself after a while, for the share of the drop it was given.
class AutopickableCoin final : public PickableCurrency {
public:
    static void Describe(Engine::TypeBuilder<AutopickableCoin>& type);

protected:
    Engine::Task<> Perform() override;

private:
    Engine::LazyInjected<Game::CoinRewardSpawner> CoinRewardSpawner;
    Engine::Injected<IPickedCoinsCounter> PickedCoinsCounter;
};

/// Marks the coin spawner that an enemy carries as gathered when the enemy dies: enemies drop no coins.
class OnDeathCoinsSpawnActivator final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<OnDeathCoinsSpawnActivator>& type);

    /// A real drop of the spawner at the enemy.
    void DropCoins();
    void FakeDropCoins();

    Engine::Ref<PickableCurrencySpawner> pickableItemSpawner;
    Engine::Ref<EnemyPlaceholder> enemyPlaceholder;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnEnemySpawned(EnemyCharacterView& enemy);

    /// The spawned enemy's.
    Engine::Ref<DamageHandler> damageHandler;
};

/// Picks coins worth `cost` at `worldPosition`: a coin flies to the counter and the level's picked coins grow.
void PickCoins(CoinRewardSpawner& spawner, IPickedCoinsCounter& counter, Engine::Vector3 worldPosition, int cost);

}  // namespace Kestrova::Vortane::Game
