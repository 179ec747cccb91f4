/*
 * Turns picked coins into a flying effect, a level count and wallet money. A touched coin and an
 * automatically collected one both go through PickCoins, which starts the effect and adds to the
 * counter at once. The wallet is credited later, when the effect reaches its target and Arrive
 * runs. Prices come from the configuration for touched coins and from the coin's own GetCost for
 * automatic ones. A separate activator follows a spawned enemy's damage handler and tells a
 * currency spawner when and where to drop.
 */
#include "game/levels/pickables/coins.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/tools/contact_relays.h"
#include "game/common/damage_handler.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/levels/enemies_challenge.h"
#include "game/levels/pickables/level_counters.h"
#include "game/meta/currencies.h"
#include "game/sound/vortane_sounds.h"
#include "services/currencies/money.h"
#include "services/wallet/wallet.h"

namespace Kestrova::Vortane::Game {

void CoinRewardConfig::DescribeConfig(Services::ConfigurableBuilder<CoinRewardConfig>& type) {
    type.JsonProperty("CoinSourceConfig", &CoinRewardConfig::CoinSourceConfig, {.Key = std::string(CoinRewardsKey)});
}

// Takes the first entry for the source, so a duplicate further down has no effect. A missing entry
// throws rather than paying zero, which makes a gap in the configuration visible at the first
// pickup.
int CoinRewardConfig::GetCost(CoinSource source) const {
    // The type is qualified with Game:: because the member of the same name hides it inside this
    // class.
    const auto found = std::ranges::find(CoinSourceConfig, source, &Game::CoinSourceConfig::Source);
    if (found == CoinSourceConfig.end()) {
        throw Engine::Error(Engine::Format("{0} prices no coins of the source {1}: give every source a Cost.",
                                           CoinRewardsKey, Engine::EnumName(source)));
    }
    return found->Cost;
}

// The effect goes first: if it throws for want of a camera, the counter has not yet been raised.
// The counter therefore runs ahead of the wallet while coins are in flight.
void PickCoins(CoinRewardSpawner& spawner, IPickedCoinsCounter& counter, Engine::Vector3 worldPosition, int cost) {
    spawner.PlayAddScoreEffect(worldPosition, cost);
    counter.Add(cost);
}

void CoinRewardSpawner::Describe(Engine::TypeBuilder<CoinRewardSpawner>& type) {
    type.Base<Framework::InjectableView<CoinRewardSpawner>>()
        .Field("coinRewardEffect", &CoinRewardSpawner::coinRewardEffect)
        .Field("targetPosition", &CoinRewardSpawner::targetPosition)
        .Field("cam", &CoinRewardSpawner::cam);
}

void CoinRewardSpawner::Start() {
    if (const Engine::Canvas* canvas = GetObject().GetComponentInParent<Engine::Canvas>(true)) {
        // Read once here; a later change of the canvas scale does not reach the effects. With no
        // canvas above, localScale keeps its initial value.
        localScale = canvas->GetTransform().GetLocalScale();
    }
}

// Dividing by the canvas scale turns screen positions into anchored ones: at a scale of 2, a coin
// seen at x = 400 starts at x = 200.
void CoinRewardSpawner::PlayAddScoreEffect(Engine::Vector3 worldPosition, int cost) {
    // An assigned cam takes precedence; the main camera is looked up on each call only when none
    // is set.
    const Engine::Camera* camera = cam ? cam.Get() : Engine::Camera::FindMain();
    if (camera == nullptr) {
        throw Engine::Error("The coin reward spawner sees no camera: set its cam, or open a level with a main camera.");
    }
    CoinRewardEffect& effect = coinRewardEffect.Instantiate({.parent = &GetObject()});
    const Engine::Vector3 start = camera->WorldToScreenPoint(worldPosition);
    // Not projected through the camera, unlike the start: the target's position is taken as
    // already being in screen units.
    const Engine::Vector3 end = targetPosition->GetTransform().GetPosition();
    // An effect without a RectTransform is not placed here; its own Start throws for it.
    if (auto* rect = effect.GetObject().GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition({start.x / localScale.x, start.y / localScale.y});
    }
    // Start hands this value to the tween, so it has to be set before the effect's Start runs.
    // Cost is not read until Arrive.
    effect.targetPosition = {end.x / localScale.x, end.y / localScale.y};
    effect.Cost = cost;
}

void CoinRewardEffect::Describe(Engine::TypeBuilder<CoinRewardEffect>& type) {
    type.Inject(&CoinRewardEffect::Wallet)
        .Inject(&CoinRewardEffect::Sounds)
        .Field("duration", &CoinRewardEffect::duration)
        .Field("moveAnimation", &CoinRewardEffect::moveAnimation)
        .Field("onCoinAddingSoundId", &CoinRewardEffect::onCoinAddingSoundId);
}

void CoinRewardEffect::Start() {
    auto* rect = GetObject().GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        throw Engine::Error(
            Engine::Format("The flying coin \"{0}\" has no RectTransform to move.", GetObject().GetName()));
    }
    // Moves from wherever the spawner placed the effect, since the start is read through the
    // getter, and pays on completion.
    Engine::Tween::To<Engine::Vector2>([rect] { return rect->GetAnchoredPosition(); },
                                       [rect](Engine::Vector2 value) { rect->SetAnchoredPosition(value); },
                                       targetPosition, duration)
        .SetEase(moveAnimation)
        .SetTarget(*this)
        .OnComplete([this] { Arrive(); });
}

void CoinRewardEffect::Arrive() {
    Sounds->TryPlayAndHaptic(onCoinAddingSoundId);
    // The only place here where money reaches the wallet; the amount is the Cost given by the
    // spawner, not a fresh look at the configuration.
    Wallet->Add(Services::MoneyExt::Of<Coin>(Cost), Engine::Format("picked {0} of {1}", Cost, "Coin"));
    // Its coins are paid: the coin goes rather than piling up under the spawner, level after level.
    Engine::Destroy(GetObject());
}

void CoinView::Describe(Engine::TypeBuilder<CoinView>& type) {
    type.Inject(&CoinView::CoinRewardSpawner)
        .Inject(&CoinView::PickedCoinsCounter)
        .Inject(&CoinView::CoinRewardConfig)
        .Field("collisionSource", &CoinView::collisionSource);
}

void CoinView::Created() {
    // The coin stays inactive from its creation until something else activates its object.
    GetObject().SetActive(false);
}

void CoinView::Start() {
    if (Framework::CollisionSource* source = collisionSource.Get()) {
        source->OnEnter().Add(this, &CoinView::GetPicked);
    }
}

void CoinView::Destroyed() {
    // Mirrors Start, so that a source outliving the coin does not call into a destroyed view.
    if (Framework::CollisionSource* source = collisionSource.Get()) {
        source->OnEnter().Remove(this, &CoinView::GetPicked);
    }
}

void CoinView::GetPicked(Engine::Rigidbody* /*body*/, const Engine::Contact& /*collision*/) {
    // Several contacts can arrive before the destruction at the end of the frame: the coin pays once.
    if (picked) {
        return;
    }
    picked = true;
    // Priced by the source Picked, so the configuration must have an entry for it or GetCost
    // throws.
    PickCoins(*CoinRewardSpawner, *PickedCoinsCounter, GetTransform().GetPosition(),
              CoinRewardConfig->GetCost(CoinSource::Picked));
    Engine::Destroy(GetObject());
}

void AutopickableCoin::Describe(Engine::TypeBuilder<AutopickableCoin>& type) {
    type.Base<PickableCurrency>()
        .Inject(&AutopickableCoin::CoinRewardSpawner)
        .Inject(&AutopickableCoin::PickedCoinsCounter);
}

// Does all its work before returning, so awaiting the task does not wait for the coin's flight or
// for the wallet.
Engine::Task<> AutopickableCoin::Perform() {
    PickCoins(*CoinRewardSpawner, *PickedCoinsCounter, GetTransform().GetPosition(), GetCost());
    return Engine::CompletedTask();
}

void OnDeathCoinsSpawnActivator::Describe(Engine::TypeBuilder<OnDeathCoinsSpawnActivator>& type) {
    // Both drop methods are registered by name, so the strings matter to whatever looks them up.
    // The code here subscribes FakeDropCoins alone to a death.
    type.Field("pickableItemSpawner", &OnDeathCoinsSpawnActivator::pickableItemSpawner)
        .Field("enemyPlaceholder", &OnDeathCoinsSpawnActivator::enemyPlaceholder)
        .Method("DropCoins", &OnDeathCoinsSpawnActivator::DropCoins)
        .Method("FakeDropCoins", &OnDeathCoinsSpawnActivator::FakeDropCoins);
}

// The enemy does not exist yet, so this waits for the placeholder to spawn it before listening for
// its death.
void OnDeathCoinsSpawnActivator::Start() {
    if (EnemyPlaceholder* placeholder = enemyPlaceholder.Get()) {
        placeholder->OnSpawned.Add(this, &OnDeathCoinsSpawnActivator::OnEnemySpawned);
    }
}

void OnDeathCoinsSpawnActivator::Destroyed() {
    if (EnemyPlaceholder* placeholder = enemyPlaceholder.Get()) {
        placeholder->OnSpawned.Remove(this, &OnDeathCoinsSpawnActivator::OnEnemySpawned);
    }
    // Two subscriptions are undone separately, as the placeholder and the enemy's handler can
    // disappear independently, or no enemy may have spawned.
    if (DamageHandler* handler = damageHandler.Get()) {
        handler->OnDeath.Remove(this, &OnDeathCoinsSpawnActivator::FakeDropCoins);
    }
}

void OnDeathCoinsSpawnActivator::OnEnemySpawned(EnemyCharacterView& enemy) {
    damageHandler = enemy.GetDamageHandler();
    if (DamageHandler* handler = damageHandler.Get()) {
        handler->OnDeath.Add(this, &OnDeathCoinsSpawnActivator::FakeDropCoins);
    }
}

// Needs a spawned enemy, because damageHandler is filled in by OnEnemySpawned and gives the
// position of the drop.
void OnDeathCoinsSpawnActivator::DropCoins() {
    PickableCurrencySpawner& spawner = *pickableItemSpawner;
    // Placed before Enable, which may itself drop and would otherwise use the earlier spawn point.
    spawner.SetSpawnPoint(damageHandler->GetTransform());
    // An auto-collectable spawner enabled for the first time drops already: asking again would drop twice.
    const bool dropsWhenEnabled = spawner.DropsWhenEnabled();
    spawner.Enable();
    if (!dropsWhenEnabled) {
        spawner.DropReward();
    }
}

void OnDeathCoinsSpawnActivator::FakeDropCoins() {
    if (PickableCurrencySpawner* spawner = pickableItemSpawner.Get()) {
        spawner->FakeDropping();
    }
}

}  // namespace Kestrova::Vortane::Game
