/*
 * Keeps the player's weapons and changes the one in the hands, one selection at a time.
 * SelectWeapon either starts Run at once or parks the request in the slot; Run performs it through
 * Select, finishes its task, then takes the next request from the slot. Select makes a missing
 * weapon if asked, awaits the swap and only then rewrites the usage stack. Update uses the same
 * route to go back to the weapon below when a completable one is done. PlayerWeaponSelector
 * forwards level setup and signals to the arsenal.
 */
#include "game/player/arsenal/player_arsenal.h"

#include <exception>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/common/required.h"
#include "game/player/arsenal/hands_state.h"
#include "game/player/character/player_character_view.h"

namespace Kestrova::Vortane::Game {
namespace {

/// Cancels a selection's task when its performing goes before it has finished, so that nobody waits for good.
struct AbandonedSelection {
    Engine::CompletionSource<Engine::Ref<PlayerWeapon>> done;
    // Also runs after a normal end, when the task already has its result or its exception.
    ~AbandonedSelection() { done.Cancel(); }
};

}  // namespace

void PlayerArsenal::Describe(Engine::TypeBuilder<PlayerArsenal>& type) {
    type.Inject(&PlayerArsenal::PlayerWeaponFactory)
        .Field("characterView", &PlayerArsenal::characterView)
        .Field("weaponsParent", &PlayerArsenal::weaponsParent);
}

Engine::Task<Engine::Ref<PlayerWeapon>> PlayerArsenal::CreateWeapon(std::string weaponId) {
    const Engine::Ref<PlayerWeapon> weapon =
        co_await PlayerWeaponFactory->PreloadAndCreate(std::move(weaponId), weaponsParent, characterView);
    // Added only after the creation has succeeded, so a failure leaves the list as it was. A
    // second weapon of the same id is added beside the first.
    availableWeapons.push_back(weapon);
    co_return weapon;
}

Engine::Task<Engine::Ref<PlayerWeapon>> PlayerArsenal::AddWeapon(std::string weaponId) {
    const Engine::Ref<PlayerWeapon> weapon =
        co_await PlayerWeaponFactory->Create(std::move(weaponId), weaponsParent, characterView);
    availableWeapons.push_back(weapon);
    co_return weapon;
}

Engine::Task<Engine::Ref<PlayerWeapon>> PlayerArsenal::SelectWeapon(std::string requiredWeaponId, bool addMissing) {
    // A request waits in the slot also while a selection that has just ended still hands over to the one waiting
    // there: whoever heard that end may ask again at once, and two swaps must never run side by side.
    if (IsWithinTransition() || weaponSelectionQueue) {
        if (weaponSelectionQueue) {
            // The replaced request never ran; cancelling it releases whoever awaits its task.
            weaponSelectionQueue->done.Cancel();
        }
        weaponSelectionQueue = Request{.weaponId = std::move(requiredWeaponId), .addMissing = addMissing};
        return weaponSelectionQueue->done.GetTask();
    }
    Request request{.weaponId = std::move(requiredWeaponId), .addMissing = addMissing};
    // The task is taken before the request is moved into Run, which may finish the whole selection
    // before it returns.
    Engine::Task<Engine::Ref<PlayerWeapon>> selection = request.done.GetTask();
    Run(std::move(request));
    return selection;
}

Engine::FireAndForget PlayerArsenal::Run(Request request) {
    // Set before anything is awaited, so IsWithinTransition is true from the start, including the
    // time spent loading a template.
    currentTransition = request.done;
    const AbandonedSelection abandoned{request.done};
    try {
        const Engine::Ref<PlayerWeapon> selected = co_await Select(request.weaponId, request.addMissing);
        request.done.SetResult(selected);
    } catch (const std::exception& error) {
        // Logged here because some callers, such as Update and OnWeaponSelected, drop the task and
        // would never see the exception.
        Engine::Log::Error("The weapon \"{0}\" could not be selected: {1}", request.weaponId, error.what());
        request.done.SetException(std::current_exception());
    }
    // Reached after success and failure alike, so a failed selection does not strand the waiting
    // request. The slot is emptied before the next Run, which looks into it again at its own end.
    if (weaponSelectionQueue) {
        Request next = std::move(*weaponSelectionQueue);
        weaponSelectionQueue.reset();
        Run(std::move(next));
    }
}

Engine::Task<Engine::Ref<PlayerWeapon>> PlayerArsenal::Select(std::string weaponId, bool addMissing) {
    PlayerWeapon* current = GetCurrentWeapon();
    // Selecting the weapon already in the hands succeeds without a swap and leaves the stack
    // alone.
    if (current != nullptr && current->GetId() == weaponId) {
        co_return *current;
    }
    if (addMissing && FindAvailable(weaponId) == nullptr) {
        co_await AddWeapon(weaponId);
    }
    // Looked up by the weapon's own id, even when it was made just now; a weapon that carries
    // another id than the one requested is not found.
    PlayerWeapon* found = FindAvailable(weaponId);
    if (found == nullptr) {
        throw Engine::Error(Engine::Format("The arsenal has no weapon \"{0}\" to select.", weaponId));
    }
    const Engine::Ref<PlayerWeapon> selected = *found;
    const auto rank = [](const PlayerWeapon& weapon) { return static_cast<int>(weapon.GetStackingType()); };
    // Finds the lowest entry whose stacking type is at least the new one's; that entry and all
    // above it will go. On a stack of Base (4), Main (16), Additive (256), a new Main gives index
    // 1 and leaves Base, Main. On Base, Main, a new Additive finds none, so it goes on top.
    std::size_t targetIndex = weaponUsagesStack.size();
    for (std::size_t i = 0; i < weaponUsagesStack.size(); ++i) {
        if (rank(*weaponUsagesStack[i]) >= rank(*selected)) {
            targetIndex = i;
            break;
        }
    }
    // Read again, since the weapon in the hands may have been destroyed while a new one was
    // loading.
    current = GetCurrentWeapon();
    const Engine::Ref<Toolkit::State> fromState =
        current != nullptr ? Engine::Ref<Toolkit::State>(current->GetState()) : Engine::Ref<Toolkit::State>();
    co_await selected->GetStateTransition().Perform(fromState);
    // Changed only after the swap, so a swap that throws leaves the former weapon current. The
    // minimum keeps resize from ever growing the stack with empty entries.
    weaponUsagesStack.resize(std::min(targetIndex, weaponUsagesStack.size()));
    weaponUsagesStack.push_back(selected);
    co_return selected;
}

void PlayerArsenal::Update() {
    // Needs a weapon below to return to; the size check also keeps the index `size - 2` valid.
    if (IsWithinTransition() || weaponUsagesStack.size() < 2) {
        return;
    }
    const PlayerWeapon* current = GetCurrentWeapon();
    if (current == nullptr || !current->IsCompletable()) {
        return;
    }
    const Toolkit::State* state = current->GetStateTransition().GetEndState().Get();
    if (state != nullptr && state->IsCompleted()) {
        const PlayerWeapon* below = weaponUsagesStack[weaponUsagesStack.size() - 2].Get();
        if (below != nullptr) {
            // Goes by id, so the first available weapon with that id is taken. Being of a lower or
            // equal rank than itself, the entry below is replaced by it and the completed weapon
            // above is cut off.
            SelectWeapon(below->GetId(), true);
        }
    }
}

void PlayerArsenal::Destroyed() {
    if (weaponSelectionQueue) {
        weaponSelectionQueue->done.Cancel();
        weaponSelectionQueue.reset();
    }
}

PlayerWeapon* PlayerArsenal::GetCurrentWeapon() const {
    // Also null when the weapon on top has been destroyed.
    return weaponUsagesStack.empty() ? nullptr : weaponUsagesStack.back().Get();
}

PlayerWeapon* PlayerArsenal::FindAvailable(std::string_view weaponId) const {
    for (const Engine::Ref<PlayerWeapon>& weapon : availableWeapons) {
        if (PlayerWeapon* alive = weapon.Get(); alive != nullptr && alive->GetId() == weaponId) {
            return alive;
        }
    }
    return nullptr;
}

void PlayerWeaponSelector::AddOnInit(const std::vector<std::string>& initialWeapons,
                                     const std::vector<std::string>& preloadedWeapons) {
    InitialWeapons.insert(InitialWeapons.end(), initialWeapons.begin(), initialWeapons.end());
    PreLoadedWeapons.insert(PreLoadedWeapons.end(), preloadedWeapons.begin(), preloadedWeapons.end());
}

Engine::Task<> PlayerWeaponSelector::Init() {
    // A copy: the list may grow while a weapon is made.
    const std::vector<std::string> preloaded = PreLoadedWeapons;
    for (const std::string& weaponId : preloaded) {
        co_await GetArsenal().AddWeapon(weaponId);
    }
    // Read after the preloading, so weapons appended meanwhile count. With "a" and then "b"
    // appended, "b" is selected and "a" is not made here.
    if (!InitialWeapons.empty()) {
        co_await GetArsenal().SelectWeapon(InitialWeapons.back(), true);
    }
}

Engine::Task<> PlayerWeaponSelector::Add(std::string weaponId) {
    co_await GetArsenal().CreateWeapon(std::move(weaponId));
}

Engine::Task<Engine::Ref<PlayerWeapon>> PlayerWeaponSelector::SelectWeapon(std::string weaponId) {
    return GetArsenal().SelectWeapon(std::move(weaponId), true);
}

// Stays false for the whole selection, loading included. It says nothing about whether a weapon is
// in the hands.
bool PlayerWeaponSelector::IsWeaponAvailable() const {
    return !GetArsenal().IsWithinTransition();
}

PlayerArsenal& PlayerWeaponSelector::GetArsenal() const {
    return Required(arsenal, *this, "arsenal");
}

void PlayerWeaponSelector::Start() {
    SignalBus->Subscribe<WeaponSelected>(this, &PlayerWeaponSelector::OnWeaponSelected);
}

void PlayerWeaponSelector::Destroyed() {
    // The bus may already be gone when the selector is destroyed.
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->Unsubscribe<WeaponSelected>(this, &PlayerWeaponSelector::OnWeaponSelected);
    }
}

void PlayerWeaponSelector::OnWeaponSelected(const WeaponSelected& signal) {
    SelectWeapon(signal.Id);
}

}  // namespace Kestrova::Vortane::Game
