#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/cancellation.h"
#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"
#include "game/common/template_factories.h"
#include "toolkit/animation/event_wrapper.h"

namespace Engine {
class TargetGroup;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {
class IInputProvider;
}  // namespace Kestrova::Vortane::Framework

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;
class EntryScenesParent;
class IPlayerInstanceProvider;
class PlayerCharacterView;
class PlayerTargetAimer;
class WeaponCraftingSettings;

/// Which weapon the preview shows, by index into a list of weapon ids.
class WeaponIdsProvider : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WeaponIdsProvider>& /*type*/) {}

    virtual const std::string& GetId(int index) const = 0;
    virtual int GetPreviousIndex() const = 0;
    virtual int GetCurrentIndex() const = 0;
    virtual void MoveToIndex(int index) = 0;
    /// Moves to GetNextIndex() and returns it.
    virtual int MoveToNextIndex() = 0;
    /// Moves to GetPreviousIndex() and returns it.
    virtual int MoveToPreviousIndex() = 0;
    virtual int GetNextIndex() const = 0;
};

/// Every weapon that a receipt crafts, in receipt order and each once. With cycling on, stepping wraps around the
/// list; with it off, every step keeps the current index.
class CyclingCraftingWeaponsSelector final : public WeaponIdsProvider {
public:
    static void Describe(Engine::TypeBuilder<CyclingCraftingWeaponsSelector>& type) {
        type.Base<WeaponIdsProvider>().Field("isCycledByDefault", &CyclingCraftingWeaponsSelector::isCycledByDefault);
    }

    /// Fails, naming the index and the count, outside the list.
    const std::string& GetId(int index) const override;
    int GetPreviousIndex() const override;
    int GetCurrentIndex() const override { return currentIdIndex; }
    /// Wraps any index into the list.
    void MoveToIndex(int index) override;
    int MoveToNextIndex() override;
    int MoveToPreviousIndex() override;
    int GetNextIndex() const override;

    /// Takes the ids from the receipts: their results in order, each once.
    void SetCraftingSettings(std::shared_ptr<const WeaponCraftingSettings> settings);

    int GetIdsAmount() const { return static_cast<int>(CraftIds.size()); }
    void SetCurrentIdIndex(int index);
    bool IsCycling() const { return isCycling; }
    void SetIsCycling(bool value);

    /// Raised whenever the index or the cycling is set.
    Engine::Event<> OnIndexingUpdated;
    std::vector<std::string> CraftIds;
    bool isCycledByDefault = true;

protected:
    /// Reads the first receipt list of "Weapons/"; fails when there is none.
    void Created() override;

private:
    int Wrap(int index) const;

    std::shared_ptr<const WeaponCraftingSettings> craftingSettings;
    int currentIdIndex = 0;
    bool isCycling = true;
};

/// Makes one wave of enemies from a template, one under each spawn point, and tells when the whole wave has died.
class ShootdownEnemiesSpawner final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ShootdownEnemiesSpawner>& type);

    /// Takes the last wave away and makes a fresh one, in spawn point order.
    void RefillSpawnPoints();

    /// Raised when an enemy of the wave dies and the whole wave then has no health left.
    Toolkit::EventWrapper<> OnAllEnemiesDied;
    Engine::Template<EnemyCharacterView> enemyTemplate;
    std::vector<Engine::Ref<Engine::Transform>> enemySpawnPoints;
    std::vector<Engine::Ref<EnemyCharacterView>> Enemies;

protected:
    void Destroyed() override;

private:
    void OnEnemyDied(EnemyCharacterView& enemy);
    void ForgetEnemies();
};

/// Makes a player, then shows one weapon after another against wave after wave of enemies: it attacks each enemy in
/// turn by itself, or waits for the wave to be cleared by hand. Cancelling the running wave (CancelWave) starts the
/// next one at once with the then-current weapon, without moving on.
class EnemyShootdownPreviewer final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EnemyShootdownPreviewer>& type);

    /// Ends the running wave; the next one starts with the current weapon.
    void CancelWave() { loopCts.Cancel(); }
    PlayerCharacterView* GetPlayer() const { return playerCharacter.Get(); }

    Engine::Injected<IPlayerInstanceProvider> PlayerInstanceProvider;
    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Injected<Framework::IInputProvider> InputProvider;

    Engine::Ref<WeaponIdsProvider> idsProvider;
    Engine::Ref<ShootdownEnemiesSpawner> enemiesSpawner;
    Engine::Ref<Engine::TargetGroup> targetGroup;
    Engine::Ref<PlayerTargetAimer> playerTargetAimer;
    Engine::Ref<Engine::Transform> playerParent;
    /// Seconds before the first wave and between waves.
    float wavesDelays = 0.25F;
    /// Seconds after each automatic attack.
    float autoAttackDelays = 0.25F;
    /// The longest wait, in seconds, for a wave cleared by hand.
    int maxManualTime = 6;
    bool IsAuto = true;

protected:
    void Start() override;

private:
    Engine::FireAndForget Run();
    /// Ends with CancelledError when the token is cancelled during one of its waits.
    Engine::Task<> WaveLoop(Engine::CancellationToken token);
    Engine::Task<> ClearAutomatically(Engine::CancellationToken token);
    Engine::Task<> ClearManually(Engine::CancellationToken token);

    Engine::Ref<PlayerCharacterView> playerCharacter;
    Engine::CancellationSource loopCts;
};

/// The root of the weapons preview: the weapon list and the fight that shows them, and the controls of both. Each
/// control ends the running wave, so that the next starts at once with the then-current weapon.
class WeaponSceneForDebug final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WeaponSceneForDebug>& type) {
        type.Field("WeaponsSelector", &WeaponSceneForDebug::WeaponsSelector)
            .Field("ShootdownPreviewer", &WeaponSceneForDebug::ShootdownPreviewer);
    }

    void SelectNextWeapon();
    void SelectPreviousWeapon();
    void ChangeCyclingTo(bool value);
    void ChangeAutoPlayTo(bool value);

    CyclingCraftingWeaponsSelector& GetSelector() const;
    EnemyShootdownPreviewer& GetPreviewer() const;

    Engine::Ref<CyclingCraftingWeaponsSelector> WeaponsSelector;
    Engine::Ref<EnemyShootdownPreviewer> ShootdownPreviewer;
};

/// Makes the weapons preview from its template under the entry-scenes parent.
class DebugWeaponSceneFactory final : public BaseFactoryFromTemplate<WeaponSceneForDebug> {};

/// Creates the weapons preview in place of home.
class LoadWeaponDebugSceneCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<LoadWeaponDebugSceneCommand>& type) {
        type.Inject(&LoadWeaponDebugSceneCommand::entryScenesParent);
    }

protected:
    void Run() override;

private:
    Engine::Injected<EntryScenesParent> entryScenesParent;
};

/// Removes the weapons preview.
class UnloadWeaponDebugSceneCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<UnloadWeaponDebugSceneCommand>& type) {
        type.Inject(&UnloadWeaponDebugSceneCommand::entryScenesParent);
    }

protected:
    void Run() override;

private:
    Engine::Injected<EntryScenesParent> entryScenesParent;
};

}  // namespace Kestrova::Vortane::Game
