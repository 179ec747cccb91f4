/*
 * Runs an endless show of craftable weapons against waves of enemies. The selector turns the
 * crafting receipts into a list of ids and keeps the current index; the previewer's Run loop reads
 * that index at the start of each wave, has the spawner make the enemies, equips the weapon and
 * clears the wave by itself or waits for the user. A wave that ends normally moves the index on,
 * while a cancelled one leaves it to the control that cancelled it. WeaponSceneForDebug joins the
 * two halves: its controls change the index or a mode first and then cancel the wave. Two commands
 * pass loading and unloading on to EntryScenesParent.
 */
#include "game/preview/weapons_preview.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/async/waits.h"
#include "engine/camera/target_group.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "framework/input/input_provider.h"
#include "game/common/damage_handler.h"
#include "game/common/game_signals.h"
#include "game/common/required.h"
#include "game/crafting/crafting_scene.h"
#include "game/crafting/weapon_crafting.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/levels/cameras/game_cameras.h"
#include "game/levels/cameras/player_target_aimer.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_builder.h"
#include "game/player/character/player_character_view.h"
#include "game/player/character/player_tap_control.h"

namespace Kestrova::Vortane::Game {

void CyclingCraftingWeaponsSelector::Created() {
    // Copies the default set in data into the running state, which the toggle may change later
    // without touching the default.
    SetIsCycling(isCycledByDefault);
    auto found = Engine::Resources::LoadAll<WeaponCraftingSettings>(WeaponCraftingSettings::Folder);
    if (found.empty()) {
        throw Engine::Error(Engine::Format(
            "\"{0}\" found no receipt list (WeaponCraftingSettings) in \"Weapons/\": the preview shows what it crafts.",
            GetObject().GetPath()));
    }
    SetCraftingSettings(std::move(found.front()));
}

// Several receipts may craft the same weapon, and the first one fixes its place: results A, B, A
// give the list A, B. The index goes back to 0, since the old one may lie beyond the end of the
// new list.
void CyclingCraftingWeaponsSelector::SetCraftingSettings(std::shared_ptr<const WeaponCraftingSettings> settings) {
    craftingSettings = std::move(settings);
    CraftIds.clear();
    for (const WeaponCraftingReceipt& receipt : craftingSettings->receipts) {
        if (std::ranges::find(CraftIds, receipt.resultId) == CraftIds.end()) {
            CraftIds.push_back(receipt.resultId);
        }
    }
    currentIdIndex = 0;
}

// Brings any index into 0 to count - 1. The remainder in C++ keeps the sign of the dividend, so a
// negative one needs count added: with five ids, 7 gives 2, 5 gives 0, and -1 gives -1 and then 4.
// An empty list gives 0, which avoids a division by zero.
int CyclingCraftingWeaponsSelector::Wrap(int index) const {
    const int count = GetIdsAmount();
    if (count == 0) {
        return 0;
    }
    const int wrapped = index % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

const std::string& CyclingCraftingWeaponsSelector::GetId(int index) const {
    if (index < 0 || index >= GetIdsAmount()) {
        throw Engine::Error(Engine::Format("\"{0}\" has no weapon at index {1}: it lists {2}.", GetObject().GetPath(),
                                           index, GetIdsAmount()));
    }
    return CraftIds[static_cast<std::size_t>(index)];
}

int CyclingCraftingWeaponsSelector::GetNextIndex() const {
    // With five ids and index 4, the next index is 0 when cycling and 4 when not. Run steps
    // through this too, so with cycling off the preview repeats one weapon wave after wave.
    return isCycling ? Wrap(currentIdIndex + 1) : currentIdIndex;
}

int CyclingCraftingWeaponsSelector::GetPreviousIndex() const {
    return isCycling ? Wrap(currentIdIndex - 1) : currentIdIndex;
}

void CyclingCraftingWeaponsSelector::MoveToIndex(int index) {
    SetCurrentIdIndex(Wrap(index));
}

int CyclingCraftingWeaponsSelector::MoveToNextIndex() {
    SetCurrentIdIndex(GetNextIndex());
    return currentIdIndex;
}

int CyclingCraftingWeaponsSelector::MoveToPreviousIndex() {
    SetCurrentIdIndex(GetPreviousIndex());
    return currentIdIndex;
}

// Stores the index as given; the Move methods pass one that is already in range. The event is
// raised even if the index stays the same, as a step with cycling off does.
void CyclingCraftingWeaponsSelector::SetCurrentIdIndex(int index) {
    currentIdIndex = index;
    OnIndexingUpdated.Raise();
}

void CyclingCraftingWeaponsSelector::SetIsCycling(bool value) {
    isCycling = value;
    OnIndexingUpdated.Raise();
}

void ShootdownEnemiesSpawner::Describe(Engine::TypeBuilder<ShootdownEnemiesSpawner>& type) {
    type.Field("enemyTemplate", &ShootdownEnemiesSpawner::enemyTemplate)
        .Field("enemySpawnPoints", &ShootdownEnemiesSpawner::enemySpawnPoints);
}

// The old wave goes first, survivors included, so that Enemies holds just the new wave and
// OnEnemyDied never judges a mixture of two.
void ShootdownEnemiesSpawner::RefillSpawnPoints() {
    ForgetEnemies();
    if (!enemyTemplate) {
        throw Engine::Error(
            Engine::Format("\"{0}\" has no enemyTemplate to make its wave from.", GetObject().GetPath()));
    }
    for (const Engine::Ref<Engine::Transform>& point : enemySpawnPoints) {
        Engine::Transform& place = Required(point, *this, "spawn point in enemySpawnPoints");
        // Each enemy is made as a child of its spawn point's object, and the handler is added
        // before the enemy is listed.
        EnemyCharacterView& enemy = enemyTemplate.Instantiate({.parent = &place.GetObject()});
        enemy.OnDied.Add(this, &ShootdownEnemiesSpawner::OnEnemyDied);
        Enemies.emplace_back(enemy);
    }
}

void ShootdownEnemiesSpawner::Destroyed() {
    ForgetEnemies();
}

void ShootdownEnemiesSpawner::ForgetEnemies() {
    for (const Engine::Ref<EnemyCharacterView>& listed : Enemies) {
        if (EnemyCharacterView* enemy = listed.Get()) {
            // The handler comes off before the enemy is destroyed, so an enemy being taken away
            // cannot report a death to this spawner.
            enemy->OnDied.Remove(this, &ShootdownEnemiesSpawner::OnEnemyDied);
            Engine::Destroy(enemy->GetObject());
        }
    }
    Enemies.clear();
}

// Looks over the whole wave at every death instead of counting down. An enemy that no longer
// exists, or has no damage handler, counts as dead. With three enemies at health 0, 0 and 5
// nothing is raised; once the last one reaches 0 and reports its death, the wave is over.
void ShootdownEnemiesSpawner::OnEnemyDied(EnemyCharacterView& /*enemy*/) {
    const bool allDead = std::ranges::all_of(Enemies, [](const Engine::Ref<EnemyCharacterView>& listed) {
        const EnemyCharacterView* enemy = listed.Get();
        const DamageHandler* health = enemy != nullptr ? enemy->GetDamageHandler() : nullptr;
        return health == nullptr || health->CurrentHealth() == 0;
    });
    if (allDead) {
        OnAllEnemiesDied.Invoke();
    }
}

void EnemyShootdownPreviewer::Describe(Engine::TypeBuilder<EnemyShootdownPreviewer>& type) {
    type.Inject(&EnemyShootdownPreviewer::PlayerInstanceProvider)
        .Inject(&EnemyShootdownPreviewer::SignalBus)
        .Inject(&EnemyShootdownPreviewer::InputProvider)
        .Field("idsProvider", &EnemyShootdownPreviewer::idsProvider)
        .Field("enemiesSpawner", &EnemyShootdownPreviewer::enemiesSpawner)
        .Field("targetGroup", &EnemyShootdownPreviewer::targetGroup)
        .Field("playerTargetAimer", &EnemyShootdownPreviewer::playerTargetAimer)
        .Field("playerParent", &EnemyShootdownPreviewer::playerParent)
        .Field("wavesDelays", &EnemyShootdownPreviewer::wavesDelays)
        .Field("autoAttackDelays", &EnemyShootdownPreviewer::autoAttackDelays)
        .Field("maxManualTime", &EnemyShootdownPreviewer::maxManualTime);
}

void EnemyShootdownPreviewer::Start() {
    // Not awaited: the loop goes on by itself. It has no exit of its own, and only an error other
    // than CancelledError leaves it.
    Run();
}

Engine::FireAndForget EnemyShootdownPreviewer::Run() {
    Engine::Transform& parent = Required(playerParent, *this, "playerParent");
    PlayerCharacterView& player = PlayerInstanceProvider->CreateNewInstance(&parent);
    // The builder keeps the player's own world placement under the parent: it stands where the parent does.
    player.GetTransform().SetPositionAndRotation(parent.GetPosition(), parent.GetRotation());
    playerCharacter = Engine::Ref<PlayerCharacterView>(player);
    player.GetControl().SetEnabled(true);
    Engine::TargetGroup& group = Required(targetGroup, *this, "targetGroup");
    PlayerTargetAimer& aimer = Required(playerTargetAimer, *this, "playerTargetAimer");
    aimer.InitWith(player, group);
    // The preview brings its own camera: the head camera drives it, looking at the preview's group.
    if (Engine::VirtualCamera* head = player.GetHeadCamera()) {
        if (GameCamera* camera = head->GetObject().GetComponent<GameCamera>()) {
            camera->SetActive(true);
        }
    }
    player.InitCameraTarget(group, Engine::Ref<PlayerTargetAimer>(aimer));

    // This wait takes no token, so a control used during it cannot cut it short. Its choice still
    // counts, because WaveLoop reads the index and IsAuto later.
    co_await Engine::Seconds(wavesDelays);
    InputProvider->Enable();
    while (true) {
        // A cancelled source stays cancelled, so each wave needs a fresh one. The token is kept in
        // a local to tell afterwards whether this very wave was cancelled.
        loopCts = Engine::CancellationSource();
        const Engine::CancellationToken token = loopCts.GetToken();
        try {
            co_await WaveLoop(token);
        } catch (const Engine::CancelledError&) {
            // A control ended the wave: the next one starts at once, with the weapon chosen meanwhile.
        }
        // After a cancelled wave the index already stands where the control put it. If
        // SelectNextWeapon moved it from 3 to 4, another step here would skip weapon 4 and show 5.
        if (!token.IsCancellationRequested()) {
            Required(idsProvider, *this, "idsProvider").MoveToNextIndex();
        }
    }
}

Engine::Task<> EnemyShootdownPreviewer::WaveLoop(Engine::CancellationToken token) {
    ShootdownEnemiesSpawner& spawner = Required(enemiesSpawner, *this, "enemiesSpawner");
    spawner.RefillSpawnPoints();

    WeaponIdsProvider& ids = Required(idsProvider, *this, "idsProvider");
    // A copy, so that the signal below names the weapon that was equipped even if the index moves
    // during the wait.
    const std::string weaponId = ids.GetId(ids.GetCurrentIndex());
    co_await Required(playerCharacter, *this, "player").GetWeaponSelector().SelectWeapon(weaponId);
    SignalBus->Fire(WeaponSelected(weaponId));
    // Selecting the weapon takes no token, so a cancellation that came during it is noticed only
    // here, before the fight begins.
    token.ThrowIfCancellationRequested();

    Engine::Transform& target = playerCharacter->GetTransform();
    for (const Engine::Ref<EnemyCharacterView>& listed : spawner.Enemies) {
        if (EnemyCharacterView* enemy = listed.Get()) {
            enemy->SetActiveTarget(target);
        }
    }
    // The mode is read once for each wave; a change of IsAuto during the fight has no effect on
    // it.
    if (IsAuto) {
        co_await ClearAutomatically(token);
    } else {
        co_await ClearManually(token);
    }
    co_await Engine::Seconds(wavesDelays, token);
}

// Taps once at each enemy's place on the screen and does not check whether the enemy died.
// Survivors stay until the next RefillSpawnPoints removes them.
Engine::Task<> EnemyShootdownPreviewer::ClearAutomatically(Engine::CancellationToken token) {
    // A copy: the wave is made afresh only by the next loop, but the list is not ours to walk while we wait.
    const std::vector<Engine::Ref<EnemyCharacterView>> wave = Required(enemiesSpawner, *this, "enemiesSpawner").Enemies;
    for (const Engine::Ref<EnemyCharacterView>& listed : wave) {
        EnemyCharacterView* enemy = listed.Get();
        PlayerCharacterView& player = Required(playerCharacter, *this, "player");
        // An enemy that has gone since the copy was made is passed over at once, without the delay
        // after an attack.
        if (enemy == nullptr) {
            continue;
        }
        enemy->SetActiveTarget(player.GetTransform());
        Engine::Camera* camera = Engine::Camera::FindMain();
        if (camera == nullptr) {
            throw Engine::Error(
                Engine::Format("\"{0}\" sees no main camera to aim its taps with.", GetObject().GetPath()));
        }
        const Engine::Vector3 screen = camera->WorldToScreenPoint(enemy->GetBounds().centre);
        HandsAnimator& hands = player.GetHandsView().GetHandsAnimator();
        // Only an attack that started raises its attack point: a refused tap (disabled, over the interface, too soon
        // after the last one) is not waited for.
        bool started = false;
        hands.OnAttackStarted.Add(this, [&started] { started = true; });
        // Asked for before the tap, so that an attack point raised during TryAttack itself is not
        // missed.
        const Engine::Task<> attackPoint = hands.AttackPointEvent.Await();
        player.GetControl().TryAttack(Engine::Vector2(screen.x, screen.y));
        // The handler writes to a local variable, so it has to come off before the check below can
        // throw and end that variable's life. Only a start raised within TryAttack counts.
        hands.OnAttackStarted.RemoveAll(this);
        token.ThrowIfCancellationRequested();
        if (started) {
            co_await Engine::CancellableWait(Engine::Until([attackPoint] { return attackPoint.IsCompleted(); }), token);
        }
        co_await Engine::Seconds(autoAttackDelays, token);
    }
}

// Waits for the wave's death or the time limit, whichever comes first. With maxManualTime at 6 and
// the clock at 100, the wait ends at 106 at the latest. Running out of time is no error: WaveLoop
// returns normally and Run moves on to the next weapon.
Engine::Task<> EnemyShootdownPreviewer::ClearManually(Engine::CancellationToken token) {
    ShootdownEnemiesSpawner& spawner = Required(enemiesSpawner, *this, "enemiesSpawner");
    const Engine::Task<> allDied = spawner.OnAllEnemiesDied.Await();
    const double until = Engine::Scheduler::Current().GetClock().GetRealTime() + maxManualTime;
    co_await Engine::CancellableWait(Engine::Until([allDied, until] {
                                         return allDied.IsCompleted() ||
                                                Engine::Scheduler::Current().GetClock().GetRealTime() >= until;
                                     }),
                                     token);
}

// The index moves before the wave is cancelled, because the next wave reads it as it starts; the
// other way round, that wave could still take the old weapon.
void WeaponSceneForDebug::SelectNextWeapon() {
    GetSelector().MoveToNextIndex();
    GetPreviewer().CancelWave();
}

void WeaponSceneForDebug::SelectPreviousWeapon() {
    GetSelector().MoveToPreviousIndex();
    GetPreviewer().CancelWave();
}

// The index stays as it is, so the same weapon starts over with a fresh wave.
void WeaponSceneForDebug::ChangeCyclingTo(bool value) {
    GetSelector().SetIsCycling(value);
    GetPreviewer().CancelWave();
}

// WaveLoop has already chosen between automatic and manual for the running wave, so that wave must
// end for the switch to show.
void WeaponSceneForDebug::ChangeAutoPlayTo(bool value) {
    GetPreviewer().IsAuto = value;
    GetPreviewer().CancelWave();
}

CyclingCraftingWeaponsSelector& WeaponSceneForDebug::GetSelector() const {
    return Required(WeaponsSelector, *this, "WeaponsSelector");
}

EnemyShootdownPreviewer& WeaponSceneForDebug::GetPreviewer() const {
    return Required(ShootdownPreviewer, *this, "ShootdownPreviewer");
}

void LoadWeaponDebugSceneCommand::Run() {
    entryScenesParent->SpawnWeaponDebugScene();
}

void UnloadWeaponDebugSceneCommand::Run() {
    entryScenesParent->TryCleanUpWeaponDebugScene();
}

}  // namespace Kestrova::Vortane::Game
