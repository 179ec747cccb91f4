/*
 * Runs the crafting desk from a tap on a crystal to the presentation of the finished weapon. The
 * selector casts a ray from the tap and hands the crystal it hits to the desk controller, which
 * flies a copy onto the bench or sends the bench's last copy back, then refreshes the desk's locks
 * to match what can still be combined. Once the bench's content makes a weapon, the controller
 * locks the desk, starts loading, lets the bench merge, stores the result and presents it on the
 * current planet. The crystal list, the interaction lock and the loading tasks carry state between
 * these steps.
 */
#include "game/crafting/crafting_desk.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/assets/settings_asset.h"
#include "engine/async/combinators.h"
#include "engine/async/waits.h"
#include "engine/core/data.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "framework/input/input_provider.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/crafting_signals.h"
#include "game/common/crystal_pickables.h"
#include "game/common/required.h"
#include "game/crafting/craft_bench.h"
#include "game/crafting/crafting_planets.h"
#include "game/crafting/crafting_scene.h"
#include "game/crafting/weapon_crafting.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/sound/vortane_sounds.h"
#include "game/ui/hud/hud_elements.h"

namespace Kestrova::Vortane::Game {

// Zero is accepted for the waits and for the number of attacks; a value below it is reported on
// the node of its own field.
void CraftingTimingSettings::CheckRead(const Engine::DataNode& node) const {
    const auto refuseNegative = [&node](std::string_view field, float value) {
        if (value < 0.0F) {
            node[field].Fail("A wait of the craft sequence is 0 seconds or more.");
        }
    };
    refuseNegative("overviewMaxTime", overviewMaxTime);
    refuseNegative("delayBetweenAttacks", delayBetweenAttacks);
    refuseNegative("delayAfterPreview", delayAfterPreview);
    if (numberOfAttacks < 0) {
        node["numberOfAttacks"].Fail("The preview attacks the enemy 0 times or more.");
    }
}

void CraftingCrystalView::Describe(Engine::TypeBuilder<CraftingCrystalView>& type) {
    type.Inject(&CraftingCrystalView::crystalPickableProvider)
        .Field("CrystalId", &CraftingCrystalView::CrystalId)
        .Field("unavailableImage", &CraftingCrystalView::unavailableImage)
        .Field("col", &CraftingCrystalView::col)
        .Field("crystalRenderer", &CraftingCrystalView::crystalRenderer)
        .Field("hidingObjects", &CraftingCrystalView::hidingObjects)
        .Field("levelLabel", &CraftingCrystalView::levelLabel)
        .Field("blockedCrystalMaterial", &CraftingCrystalView::blockedCrystalMaterial)
        .Field("lockedCrystalMaterial", &CraftingCrystalView::lockedCrystalMaterial)
        .Field("movementDuration", &CraftingCrystalView::movementDuration)
        .Field("movementEase", &CraftingCrystalView::movementEase);
}

void CraftingCrystalView::Created() {
    // Parent and material are recorded before anything moves or recolours the crystal: the bench
    // gives a copy another parent, and SetLock and Hide swap the material that SetLock(false)
    // later restores.
    initialParent = GetTransform().GetParent();
    if (Engine::Renderer* renderer = crystalRenderer.Get()) {
        baseMaterial = renderer->GetMaterial();
    }
    if (Engine::Object* image = unavailableImage.Get()) {
        image->SetActive(false);
    }
    SetLock(false);
}

void CraftingCrystalView::Start() {
    FormattedLabel* label = levelLabel.Get();
    int level = 0;
    // When the provider knows no level for this id, the label keeps the text it already has.
    if (label != nullptr && crystalPickableProvider->TryGetLevelFor(CrystalId, level)) {
        label->SetString(std::to_string(level));
    }
}

void CraftingCrystalView::ShowHidingObjects(bool shown) {
    for (const Engine::Ref<Engine::Object>& hiding : hidingObjects) {
        if (Engine::Object* alive = hiding.Get()) {
            alive->SetActive(shown);
        }
    }
}

// Locking also switches the collider off, so the selector's ray no longer hits this crystal
// through it. A missing locked or base material leaves the renderer with the one it shows.
void CraftingCrystalView::SetLock(bool locked) {
    isLocked = locked;
    ShowHidingObjects(!locked);
    if (Engine::Collider* collider = col.Get()) {
        collider->SetEnabled(!locked);
    }
    Engine::Renderer* renderer = crystalRenderer.Get();
    const std::shared_ptr<const Engine::Material>& material = locked ? lockedCrystalMaterial : baseMaterial;
    if (renderer != nullptr && material) {
        renderer->SetMaterial(0, material);
    }
}

// Shows a crystal of which the player owns none. It goes beyond a lock, and SetLock(false) would
// undo most of it, so the desk controller drops hidden crystals from its list, out of reach of
// later lock updates.
void CraftingCrystalView::Hide() {
    isLocked = true;
    if (Engine::Collider* collider = col.Get()) {
        collider->SetEnabled(false);
    }
    ShowHidingObjects(false);
    if (Engine::Renderer* renderer = crystalRenderer.Get(); renderer != nullptr && blockedCrystalMaterial) {
        renderer->SetMaterial(0, blockedCrystalMaterial);
    }
    if (Engine::Object* image = unavailableImage.Get()) {
        image->SetActive(true);
    }
}

// Interpolates from the start position to wherever the point is at that moment, so a moving target
// is still met. If the point is destroyed on the way, the crystal stays where it was last placed
// while the tween runs out. The callback holds this transform by plain reference, so the view has
// to outlive the tween.
Engine::Task<> CraftingCrystalView::MoveTo(Engine::Transform& point) {
    Engine::Transform& self = GetTransform();
    const Engine::Vector3 from = self.GetPosition();
    Engine::Ref<Engine::Transform> target(point);
    co_await Engine::Tween::Value(0.0F, 1.0F, movementDuration,
                                  [&self, from, target](float value) {
                                      if (const Engine::Transform* to = target.Get()) {
                                          // Keeps an overshooting ease from carrying the crystal
                                          // past its place: a value of 1.1 is taken as 1.
                                          const float t = std::clamp(value, 0.0F, 1.0F);
                                          self.SetPosition(from + (to->GetPosition() - from) * t);
                                      }
                                  })
        .SetEase(movementEase)
        .SetTarget(*this);
}

void CraftingCrystalView::SetParent(Engine::Transform& parent) {
    GetObject().SetParent(&parent.GetObject(), true);
}

void CraftingDeskSounds::PlaySelectSound() {
    Sounds->TryPlayAndHaptic(onSelectedSound);
}

void CraftingDeskSounds::PlayDeselectSound() {
    Sounds->TryPlayAndHaptic(onDeselectedSound);
}

void CraftingDeskSounds::PlayCombineSound() {
    Sounds->TryPlayAndHaptic(onCrystalCombineSound);
}

// The copy keeps the original's world placement, so its flight begins where the desk crystal lies.
// The component lookup is dereferenced unchecked because the original, and so its copy, carries
// this view.
CraftingCrystalView& CrystalFactory::CreateFromTemplate(const CraftingCrystalView& original,
                                                        Engine::Transform& parent) {
    Engine::Object& copy =
        Engine::Instantiate(original.GetObject(), {.parent = &parent.GetObject(), .keepWorldPlacement = true});
    return *copy.GetComponent<CraftingCrystalView>();
}

void CraftingDeskController::Describe(Engine::TypeBuilder<CraftingDeskController>& type) {
    type.Base<InjectableView<CraftingDeskController>>()
        .Inject(&CraftingDeskController::crystalFactory)
        .Inject(&CraftingDeskController::wallet)
        .Inject(&CraftingDeskController::moneyFactory)
        .Inject(&CraftingDeskController::craftedWeaponsStorage)
        .Inject(&CraftingDeskController::weaponCrafter)
        .Inject(&CraftingDeskController::signalBus)
        .Inject(&CraftingDeskController::craftedWeaponProvider)
        .Inject(&CraftingDeskController::effectStateLoader)
        .Inject(&CraftingDeskController::timingSettings)
        .Field("craftBench", &CraftingDeskController::craftBench)
        .Field("craftingScene", &CraftingDeskController::craftingScene)
        .Field("craftingCrystals", &CraftingDeskController::craftingCrystals)
        .Field("planetsIterator", &CraftingDeskController::planetsIterator)
        .Field("craftingDeskSounds", &CraftingDeskController::craftingDeskSounds);
}

void CraftingDeskController::Start() {
    // Leaves only living, owned crystals in the list. Later code relies on that: FindDeskCrystal
    // returning a view means that the player has this crystal, which is how IsWeaponRequested
    // looks for partners.
    std::erase_if(craftingCrystals, [this](const Engine::Ref<CraftingCrystalView>& crystal) {
        CraftingCrystalView* view = crystal.Get();
        if (view == nullptr) {
            return true;
        }
        // An id that is no currency throws here: every desk crystal names one of the crystal currencies.
        if (static_cast<double>(wallet->GetAmountOf(moneyFactory->TypeOf(view->CrystalId))) == 0.0) {
            view->Hide();
            return true;
        }
        return false;
    });
    // Runs after the list is filtered, so that a hidden crystal is not unlocked again.
    UpdateForbiddenCrystals();
    if (!craftedWeaponProvider->CraftIsRequired()) {
        ReplayStoredWeapon();
    }
}

// Shows the last crafted weapon again without the bench. The lock comes before the wait, and the
// stored weapon is read after it; if there is none by then, no sequence starts. Passing false for
// `fromBench` skips both the merge and a second entry in the storage.
Engine::FireAndForget CraftingDeskController::ReplayStoredWeapon() {
    if (PlanetsIterator* planets = planetsIterator.Get()) {
        planets->GetCurrentPlanet().Lock();
    } else {
        LockInteraction();
    }
    co_await Engine::Seconds(0.2);
    const std::optional<CraftedWeapon>& waiting = craftedWeaponProvider->LastCraftedWeapon();
    if (waiting) {
        RunCraftSequence(waiting->Id, false);
    }
}

void CraftingDeskController::LockInteraction() {
    // The flag outlasts the single locks: while it is set, UpdateForbiddenCrystals returns before
    // it could unlock a crystal.
    interactionLocked = true;
    for (const Engine::Ref<CraftingCrystalView>& crystal : craftingCrystals) {
        if (CraftingCrystalView* view = crystal.Get()) {
            view->SetLock(true);
        }
    }
}

CraftingCrystalView* CraftingDeskController::FindDeskCrystal(const std::string& crystalId) const {
    for (const Engine::Ref<CraftingCrystalView>& crystal : craftingCrystals) {
        if (CraftingCrystalView* view = crystal.Get(); view != nullptr && view->CrystalId == crystalId) {
            return view;
        }
    }
    return nullptr;
}

// Decides what a tap or a handed-over crystal does. A crystal on the bench is tested first and can
// only lead to a deselect; any other has to pass the permitted list and then the receipts before
// it is selected. An unset permitted list sets no limit, while a set but empty one refuses every
// crystal.
void CraftingDeskController::InteractWithCrystal(CraftingCrystalView& crystalView) {
    if (interactionLocked || !crystalView.IsInteractable()) {
        return;
    }
    // A copy is a view that lies on the bench: a skin of the same id as a desk crystal is not one.
    const CraftBench& bench = Required(craftBench, *this, "craftBench");
    if (bench.Holds(crystalView)) {
        if (DeselectionPermitted) {
            Deselect();
        }
        return;
    }
    // A crystal handed over from elsewhere (a skin) is the permitted crystal when it is of the same kind.
    if (SelectionPermittedCrystals &&
        std::ranges::none_of(*SelectionPermittedCrystals, [&crystalView](const Engine::Ref<CraftingCrystalView>& c) {
            return c.Get() == &crystalView || (c && c->CrystalId == crystalView.CrystalId);
        })) {
        return;
    }
    // Taps reach only unlocked crystals; a crystal handed over from elsewhere is held to the same rule, so that no
    // pair without a receipt can fill the bench.
    const std::vector<std::string> allowed = bench.InsertedCrystalsAmount() == 0
                                                 ? weaponCrafter->GetCraftComponents()
                                                 : weaponCrafter->GetCraftComponentsFor(bench.FirstCraftComponent());
    if (std::ranges::find(allowed, crystalView.CrystalId) == allowed.end()) {
        return;
    }
    Select(Engine::Ref<CraftingCrystalView>(crystalView));
}

// Clears the bench, then offers the crystal by the same path as a tap, so all of that path's
// checks still apply.
void CraftingDeskController::PlaceUsedCrystal(CraftingCrystalView& crystalView) {
    if (interactionLocked) {
        return;
    }
    const CraftBench& bench = Required(craftBench, *this, "craftBench");
    // The loop ends because Deselect pops its crystal before its first wait, so the amount has
    // already dropped when the call returns. The copies fly home while the new crystal is being
    // placed.
    while (bench.InsertedCrystalsAmount() > 0) {
        Deselect();
    }
    InteractWithCrystal(crystalView);
}

// Sends a copy of the crystal to the bench while the original stays on the desk. Everything up to
// the first wait happens within the tap itself: the bench already counts the copy, the locks are
// renewed and the listeners told. The craft itself starts only after the copy has landed.
Engine::FireAndForget CraftingDeskController::Select(Engine::Ref<CraftingCrystalView> view) {
    CraftBench& bench = Required(craftBench, *this, "craftBench");
    CraftingCrystalView& tapped = *view;
    Engine::Transform* parent = tapped.GetTransform().GetParent();
    CraftingCrystalView& copy =
        crystalFactory->CreateFromTemplate(tapped, parent != nullptr ? *parent : GetTransform());
    if (CraftingDeskSounds* sounds = craftingDeskSounds.Get()) {
        sounds->PlaySelectSound();
    }
    // PushCrystal fills the place at once and the task stands only for the flight, so the amount
    // read next includes the new copy: 1 for the first crystal, 2 for the second.
    const Engine::Task<> arrival = bench.PushCrystal(copy);
    const int index = bench.InsertedCrystalsAmount();
    UpdateForbiddenCrystals();
    // The answer is taken now and kept for after the flight. Locking at once keeps the player from
    // adding or removing a crystal while the one that completes the craft is still in the air.
    const bool craftRequested = IsWeaponRequested();
    if (craftRequested) {
        LockInteraction();
    }
    // A tap on the copy in flight would count as a tap on a bench crystal and send it back, so it
    // is ignored until arrival.
    copy.SetInteractable(false);
    const std::string id = copy.CrystalId;
    OnCrystalSelected.Raise(index, id);
    signalBus->Fire(CraftCrystalSelected(index, id));

    // The copy may be destroyed during the flight, so it is reached through a Ref after the wait
    // and not through the reference.
    Engine::Ref<CraftingCrystalView> flying(copy);
    co_await arrival;
    if (CraftingCrystalView* arrived = flying.Get()) {
        arrived->SetInteractable(true);
    }
    if (CraftingDeskSounds* sounds = craftingDeskSounds.Get()) {
        sounds->PlaySelectSound();
    }
    if (craftRequested) {
        TryCraft();
    }
}

// Takes back the copy in the last occupied place, whichever bench crystal was tapped. It flies to
// the desk crystal of the same id and is destroyed there; without such a desk crystal it is
// destroyed at once.
Engine::FireAndForget CraftingDeskController::Deselect() {
    CraftBench& bench = Required(craftBench, *this, "craftBench");
    if (CraftingDeskSounds* sounds = craftingDeskSounds.Get()) {
        sounds->PlayDeselectSound();
    }
    // Read before the pop, so listeners get the number of the place being emptied: 1 when a single
    // crystal lay on the bench.
    const int index = bench.InsertedCrystalsAmount();
    CraftingCrystalView* taken = bench.PopCrystal();
    // The locks follow the bench from here on, also while the copy flies back.
    UpdateForbiddenCrystals();
    if (taken == nullptr) {
        co_return;
    }
    // The bench no longer holds this copy, so a tap on it would be taken for a new selection; it
    // stays untouchable while it flies.
    taken->SetInteractable(false);
    if (Engine::Transform* home = taken->GetInitialParent()) {
        taken->SetParent(*home);
    }
    const std::string id = taken->CrystalId;
    OnCrystalDeselecting.Raise(index, id);
    signalBus->Fire(CraftCrystalDeselected(index, id));

    Engine::Ref<CraftingCrystalView> flying(*taken);
    if (CraftingCrystalView* deskCrystal = FindDeskCrystal(id)) {
        co_await taken->MoveTo(deskCrystal->GetTransform());
    }
    if (CraftingCrystalView* back = flying.Get()) {
        back->SetInteractable(true);
        UpdateForbiddenCrystals();
        Engine::Destroy(back->GetObject());
    }
}

// Brings the desk's locks in line with the bench. A full bench locks everything; an empty one
// leaves open the crystals that can begin a receipt, and one with a single crystal those that go
// with it. InteractWithCrystal builds its allowed list in the same way, and the two have to change
// together.
void CraftingDeskController::UpdateForbiddenCrystals() {
    const CraftBench& bench = Required(craftBench, *this, "craftBench");
    if (bench.IsFull()) {
        LockInteraction();
        return;
    }
    if (interactionLocked) {
        return;
    }
    const std::vector<std::string> allowed = bench.InsertedCrystalsAmount() == 0
                                                 ? weaponCrafter->GetCraftComponents()
                                                 : weaponCrafter->GetCraftComponentsFor(bench.FirstCraftComponent());
    for (const Engine::Ref<CraftingCrystalView>& crystal : craftingCrystals) {
        if (CraftingCrystalView* view = crystal.Get()) {
            view->SetLock(std::ranges::find(allowed, view->CrystalId) == allowed.end());
        }
    }
}

// Tells whether the craft should start now. With one crystal placed it holds back as long as a
// different partner is on the desk: if "a" goes with "b" and the player owns "b", the answer is
// false. Without "b" it depends on whether "a" and an empty second id have a receipt. With two
// crystals only their receipt counts.
bool CraftingDeskController::IsWeaponRequested() const {
    const CraftBench& bench = Required(craftBench, *this, "craftBench");
    const std::string first = bench.FirstCraftComponent();
    const std::string second = bench.SecondCraftComponent();
    if (second.empty()) {
        // Another owned crystal could still complete a receipt with the first: wait for the player's choice.
        for (const std::string& partner : weaponCrafter->GetCraftComponentsFor(first)) {
            if (!partner.empty() && partner != first && FindDeskCrystal(partner) != nullptr) {
                return false;
            }
        }
    }
    return weaponCrafter->TryCraftWith(first, second).has_value();
}

void CraftingDeskController::TryCraft() {
    const CraftBench& bench = Required(craftBench, *this, "craftBench");
    if (const std::optional<CraftReceipt> receipt = bench.CheckForCraftAvailability()) {
        RunCraftSequence(receipt->Id, true);
    }
}

// The id is taken by value because the coroutine outlives its caller: TryCraft's receipt is gone
// once this function first suspends. Both entries, a bench craft and the replay of a stored
// weapon, share the loading and the presentation.
Engine::FireAndForget CraftingDeskController::RunCraftSequence(std::string weaponId, bool fromBench) {
    // Raised before anything else, since the selector stops taking taps on this event.
    OnWeaponStartedCrafting.Raise(weaponId);
    CraftingScene& scene = Required(craftingScene, *this, "craftingScene");
    PlayerCharacterView* player = scene.GetPlayerCharacterView();
    if (player == nullptr) {
        throw Engine::Error(
            Engine::Format("\"{0}\" crafts before its scene has made the crafting player.", GetObject().GetPath()));
    }
    // Weapon and effect states begin loading before the merge, so the time of its effects is used
    // for them. PresentWeapon waits for these tasks, so they have to be assigned before it is
    // called.
    loadingWeapon = player->GetWeaponSelector().Add(weaponId);
    loadingStates = Engine::Discard(effectStateLoader->LoadStatesForWeapon(weaponId));
    if (fromBench) {
        const std::optional<CraftedWeapon> crafted = co_await Required(craftBench, *this, "craftBench").TryCraft();
        // TryCraft saw a receipt earlier, but the bench looks it up again, and a crystal destroyed
        // in between counts as an empty place. The throw comes before the storage is touched.
        if (!crafted) {
            throw Engine::Error(Engine::Format("The bench of \"{0}\" holds no pair that crafts \"{1}\".",
                                               GetObject().GetPath(), weaponId));
        }
        craftedWeaponsStorage->AddNewWeapon(*crafted);
    }
    CraftingPlanet& planet = Required(planetsIterator, *this, "planetsIterator").GetCurrentPlanet();
    loadingEnemy = planet.SpawnEnemy();
    co_await PresentWeapon(weaponId);
    // Set before the signal, so a listener that checks it already finds the craft ended.
    endedCrafting = true;
    signalBus->Fire(CraftingEnded{});
}

// Presents the weapon in a fixed order: select it, play the hands' overview, and begin the preview
// on the enemy once the door, the overview, the effect states and the enemy are all ready. It
// expects RunCraftSequence to have filled the loading tasks and checked that the player view
// exists.
Engine::Task<> CraftingDeskController::PresentWeapon(std::string weaponId) {
    CraftingScene& scene = Required(craftingScene, *this, "craftingScene");
    PlayerCharacterView& player = *scene.GetPlayerCharacterView();
    Engine::Ref<PlayerCharacterView> playerRef(player);
    // The selector has to finish adding the weapon before it can be selected.
    co_await loadingWeapon;
    co_await playerRef->GetWeaponSelector().SelectWeapon(weaponId);
    signalBus->Fire(CraftingHandsChanged{});

    HandsAnimator& hands = playerRef->GetHandsView().GetHandsAnimator();
    // The wait on the end event is set up before the trigger, so an overview that ends at once is
    // not missed.
    Engine::Task<> overviewEnd = hands.OverviewEndEvent.Await();
    hands.TriggerOverview();
    CraftingPlanet& planet = Required(planetsIterator, *this, "planetsIterator").GetCurrentPlanet();
    // Cuts the limit down to whole milliseconds: 1.2345 seconds become 1.234. The limit ends the
    // overview when the hands have not raised their end event by then.
    const double overviewLimit = std::floor(static_cast<double>(timingSettings->overviewMaxTime) * 1000.0) / 1000.0;
    const Engine::Task<std::size_t> overview =
        Engine::WhenAny(std::vector<Engine::Task<>>{std::move(overviewEnd), Engine::Delay(overviewLimit)});
    co_await Engine::WhenAll(planet.OpenDoor(), Engine::Discard(overview), loadingStates,
                             Engine::Discard(loadingEnemy));
    // WhenAll has already waited for the enemy, so this second await only fetches it.
    co_await scene.PerformTargetsPreview(co_await loadingEnemy);
}

void CraftingCrystalsSelector::Describe(Engine::TypeBuilder<CraftingCrystalsSelector>& type) {
    type.Inject(&CraftingCrystalsSelector::InputProvider)
        .Field("deskController", &CraftingCrystalsSelector::deskController)
        .Field("crystalsLayer", &CraftingCrystalsSelector::crystalsLayer)
        .Field("cam", &CraftingCrystalsSelector::cam)
        .Field("isEnabled", &CraftingCrystalsSelector::isEnabled);
}

void CraftingCrystalsSelector::Start() {
    Required(deskController, *this, "deskController")
        .OnWeaponStartedCrafting.Add(this, &CraftingCrystalsSelector::OnCraftingStarted);
    InputProvider->OnTap.Add(this, &CraftingCrystalsSelector::OnTap);
    listening = true;
}

// The desk may be destroyed before the selector, so it is looked up without Required. `listening`
// keeps the input provider untouched when Start has not subscribed the tap handler.
void CraftingCrystalsSelector::Destroyed() {
    if (CraftingDeskController* desk = deskController.Get()) {
        desk->OnWeaponStartedCrafting.Remove(this, &CraftingCrystalsSelector::OnCraftingStarted);
    }
    if (listening) {
        InputProvider->OnTap.Remove(this, &CraftingCrystalsSelector::OnTap);
        listening = false;
    }
}

void CraftingCrystalsSelector::OnCraftingStarted(const std::string& /*weaponId*/) {
    isEnabled = false;
}

// Uses the assigned camera, or the main one when none is set, and gives null for a miss or a
// locked crystal. Trigger colliders count as hits, and the view is searched upwards from the
// collider, which may sit on a child object.
CraftingCrystalView* CraftingCrystalsSelector::FindCrystal(Engine::Vector2 screenPosition) const {
    Engine::Camera* camera = cam.Get() != nullptr ? cam.Get() : Engine::Camera::FindMain();
    if (camera == nullptr) {
        return nullptr;
    }
    Engine::Ray ray = camera->ScreenPointToRay(screenPosition);
    // With a direction of length one, rayDistance is a plain distance in world units.
    ray.direction = Engine::Normalize(ray.direction);
    const auto hit = Engine::Physics::Current().Raycast(ray.origin, ray.direction, rayDistance, crystalsLayer,
                                                        Engine::QueryTriggers::Collide);
    if (!hit || !hit->collider) {
        return nullptr;
    }
    CraftingCrystalView* view = hit->collider->GetObject().GetComponentInParent<CraftingCrystalView>();
    return view != nullptr && !view->IsLocked() ? view : nullptr;
}

void CraftingCrystalsSelector::OnTap(Engine::Vector2 screenPosition) {
    if (!isEnabled) {
        return;
    }
    if (CraftingCrystalView* view = FindCrystal(screenPosition)) {
        Required(deskController, *this, "deskController").InteractWithCrystal(*view);
    }
}

}  // namespace Kestrova::Vortane::Game
