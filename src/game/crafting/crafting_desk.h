#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "framework/commands/injectable_view.h"
#include "services/currencies/money.h"
#include "services/wallet/wallet.h"

namespace Engine {
class Camera;
class Collider;
class Material;
class Object;
class Renderer;
class Transform;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {
class IInputProvider;
}  // namespace Kestrova::Vortane::Framework

namespace Kestrova::Vortane::Game {

class CraftBench;
class CraftingScene;
class FormattedLabel;
class ICrystalPickableProvider;
class ICraftedWeaponProvider;
class ICraftedWeaponsStorage;
class IEffectStateLoader;
class PlanetsIterator;
class VortaneSounds;
class WeaponCrafter;
class EnemyCharacterView;

/// How long the craft sequence's waits last, in seconds. "Settings/Crafting/CraftingTimingSettings".
class CraftingTimingSettings final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<CraftingTimingSettings>& type) {
        type.Field("overviewMaxTime", &CraftingTimingSettings::overviewMaxTime)
            .Field("numberOfAttacks", &CraftingTimingSettings::numberOfAttacks)
            .Field("delayBetweenAttacks", &CraftingTimingSettings::delayBetweenAttacks)
            .Field("delayAfterPreview", &CraftingTimingSettings::delayAfterPreview);
    }

    /// Refuses negative waits and counts.
    void CheckRead(const Engine::DataNode& node) const override;

    /// The longest wait for the weapon's presentation clip.
    float overviewMaxTime = 1.5F;
    /// Simulated taps on the preview enemy.
    int numberOfAttacks = 1;
    float delayBetweenAttacks = 0.3F;
    float delayAfterPreview = 0.0F;
};

/// One crystal on the desk, or its copy on the bench. An unowned kind is greyed out and hidden from taps; a kind
/// that cannot complete a receipt with what lies on the bench is locked, dimmed and without its sparkle.
class CraftingCrystalView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CraftingCrystalView>& type);

    /// Locked: the hiding objects and the collider are off and the locked material shows; unlocked: the reverse
    /// with the crystal's own material.
    void SetLock(bool locked);
    /// For a kind the player does not own: locked for good, with the blocked material and the unavailable mark.
    void Hide();
    /// Flies in a straight line from where it stands to the point, following it if it moves; ends on arrival.
    Engine::Task<> MoveTo(Engine::Transform& point);
    /// Keeps its world placement.
    void SetParent(Engine::Transform& parent);

    bool IsLocked() const { return isLocked; }
    bool IsInteractable() const { return isInteractable; }
    void SetInteractable(bool value) { isInteractable = value; }
    Engine::Transform* GetInitialParent() const { return initialParent.Get(); }

    /// A crystal currency's id.
    std::string CrystalId;
    /// Shown while the kind is not owned.
    Engine::Ref<Engine::Object> unavailableImage;
    Engine::Ref<Engine::Collider> col;
    /// The crystal's look, whose material changes with its state.
    Engine::Ref<Engine::Renderer> crystalRenderer;
    /// Shown only while the crystal can be chosen: its glow and sparkles.
    std::vector<Engine::Ref<Engine::Object>> hidingObjects;
    /// The number of the level on which the crystal is found, when a level gives it.
    Engine::Ref<FormattedLabel> levelLabel;
    /// For a kind the player does not own.
    std::shared_ptr<const Engine::Material> blockedCrystalMaterial;
    /// For an owned kind that cannot be chosen now.
    std::shared_ptr<const Engine::Material> lockedCrystalMaterial;
    /// Seconds of a flight to or from the bench.
    float movementDuration = 0.5F;
    Engine::Ease movementEase = Engine::Ease::InOutQuad;

protected:
    void Created() override;
    void Start() override;

private:
    void ShowHidingObjects(bool shown);

    Engine::Injected<ICrystalPickableProvider> crystalPickableProvider;

    Engine::Ref<Engine::Transform> initialParent;
    /// A private copy of the crystal's material when it was created.
    std::shared_ptr<const Engine::Material> baseMaterial;
    bool isLocked = false;
    bool isInteractable = true;
};

/// The desk's sounds, each played with its haptic.
class CraftingDeskSounds final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CraftingDeskSounds>& type) {
        type.Inject(&CraftingDeskSounds::Sounds)
            .Field("onSelectedSound", &CraftingDeskSounds::onSelectedSound)
            .Field("onDeselectedSound", &CraftingDeskSounds::onDeselectedSound)
            .Field("onCrystalCombineSound", &CraftingDeskSounds::onCrystalCombineSound);
    }

    void PlaySelectSound();
    void PlayDeselectSound();
    void PlayCombineSound();

    Engine::Injected<VortaneSounds> Sounds;
    /// Sound ids; "None" is silent.
    std::string onSelectedSound = "None";
    std::string onDeselectedSound = "None";
    std::string onCrystalCombineSound = "None";
};

/// Makes the bench copies of desk crystals, injected, under a parent.
class CrystalFactory {
public:
    /// A copy of the view, placed where the original stands.
    CraftingCrystalView& CreateFromTemplate(const CraftingCrystalView& original, Engine::Transform& parent);
};

/// Where the player chooses the next weapon from the crystals that they own. A tap sends a copy of a crystal to the
/// bench, and a tap on the copy takes it back; crystals that cannot complete a receipt with what lies on the bench
/// are locked. Once the bench asks for a weapon the desk locks for good and runs the craft sequence: the merge, the
/// store, the weapon in the crafting player's hands, its presentation and an attack on a preview enemy, then
/// CraftingEnded. With a weapon already waiting it replays that weapon's presentation without a choice.
class CraftingDeskController final : public Framework::InjectableView<CraftingDeskController> {
public:
    static void Describe(Engine::TypeBuilder<CraftingDeskController>& type);

    /// The one entry for choosing a crystal or taking a copy back; ignored once locked, or for a copy in flight.
    void InteractWithCrystal(CraftingCrystalView& crystalView);
    /// A crystal handed over from elsewhere (a skin from the shop): what lies on the bench flies back first, so that
    /// the handed crystal never makes a pair without a receipt; then it goes to the bench like a tapped one.
    void PlaceUsedCrystal(CraftingCrystalView& crystalView);
    /// Locks the desk for good, and every desk crystal with it.
    void LockInteraction();

    bool IsInteractionLocked() const { return interactionLocked; }
    /// The owned desk crystals, once the desk has started.
    const std::vector<Engine::Ref<CraftingCrystalView>>& GetCraftingCrystals() const { return craftingCrystals; }
    /// Whether the craft sequence has run to its end.
    bool HasEndedCrafting() const { return endedCrafting; }

    /// Raised as the craft sequence starts, with the weapon's id.
    Engine::Event<const std::string&> OnWeaponStartedCrafting;
    /// The number of crystals on the bench after the selection, and the crystal's id.
    Engine::Event<int, const std::string&> OnCrystalSelected;
    /// The number of crystals on the bench before the copy leaves, and the crystal's id.
    Engine::Event<int, const std::string&> OnCrystalDeselecting;

    /// Only these may be chosen, and crystals handed over from elsewhere of their kinds; none lets every crystal be
    /// chosen.
    std::optional<std::vector<Engine::Ref<CraftingCrystalView>>> SelectionPermittedCrystals;
    bool DeselectionPermitted = true;

    Engine::Ref<CraftBench> craftBench;
    Engine::Ref<CraftingScene> craftingScene;
    std::vector<Engine::Ref<CraftingCrystalView>> craftingCrystals;
    Engine::Ref<PlanetsIterator> planetsIterator;
    Engine::Ref<CraftingDeskSounds> craftingDeskSounds;

protected:
    void Start() override;

private:
    Engine::FireAndForget ReplayStoredWeapon();
    Engine::FireAndForget Select(Engine::Ref<CraftingCrystalView> view);
    Engine::FireAndForget Deselect();
    /// Locks what cannot complete a receipt with the crystal on the bench (or, on an empty bench, what takes part
    /// in no receipt), and the whole desk when the bench is full. Worked out from what lies on the bench now, so
    /// that a copy still flying back cannot leave the locks of a crystal that has gone.
    void UpdateForbiddenCrystals();
    /// Whether the bench, as it lies now, asks for a weapon.
    bool IsWeaponRequested() const;
    /// Starts the craft sequence when the bench's pair has a receipt; does not wait for it.
    void TryCraft();
    Engine::FireAndForget RunCraftSequence(std::string weaponId, bool fromBench);
    Engine::Task<> PresentWeapon(std::string weaponId);
    CraftingCrystalView* FindDeskCrystal(const std::string& crystalId) const;

    Engine::Injected<CrystalFactory> crystalFactory;
    Engine::Injected<Services::IWallet> wallet;
    Engine::Injected<Services::MoneyFactory> moneyFactory;
    Engine::Injected<ICraftedWeaponsStorage> craftedWeaponsStorage;
    Engine::Injected<WeaponCrafter> weaponCrafter;
    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Injected<ICraftedWeaponProvider> craftedWeaponProvider;
    Engine::Injected<IEffectStateLoader> effectStateLoader;
    Engine::Injected<const CraftingTimingSettings> timingSettings;

    bool interactionLocked = false;
    bool endedCrafting = false;
    Engine::Task<> loadingWeapon;
    Engine::Task<> loadingStates;
    Engine::Task<Engine::Ref<EnemyCharacterView>> loadingEnemy;
};

/// Turns taps on the desk into crystal choices, until the craft sequence starts.
class CraftingCrystalsSelector final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CraftingCrystalsSelector>& type);

    /// Metres that a tap's ray reaches.
    static constexpr float rayDistance = 10.0F;

    Engine::Injected<Framework::IInputProvider> InputProvider;
    Engine::Ref<CraftingDeskController> deskController;
    Engine::LayerMask crystalsLayer;
    /// The camera that sees the desk; the main camera when none is set.
    Engine::Ref<Engine::Camera> cam;
    bool isEnabled = true;

    /// The crystal under the screen point that may be chosen, or null.
    CraftingCrystalView* FindCrystal(Engine::Vector2 screenPosition) const;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnTap(Engine::Vector2 screenPosition);
    void OnCraftingStarted(const std::string& weaponId);

    bool listening = false;
};

}  // namespace Kestrova::Vortane::Game
