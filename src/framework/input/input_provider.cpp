#include "framework/input/input_provider.h"

#include "engine/async/scheduler.h"
#include "engine/async/waits.h"
#include "engine/input/input.h"
#include "framework/utils/coroutine_provider.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// Adds each frame's game time to `dragTime`, this frame's first.
Engine::Routine CountDragTime(Engine::CoroutineOwner& owner, float* dragTime) {
    (void)owner;
    while (true) {
        *dragTime += Engine::Scheduler::Current().GetClock().GetDeltaTime();
        co_await Engine::NextFrame();
    }
}

}  // namespace

void InputProvider::Initialize() {
    input = std::make_unique<InputActions>();
    InputActions::GameplayActions& gameplay = input->GetGameplay();
    Engine::InputAction& tap = gameplay.GetTap();
    Engine::InputAction& hold = gameplay.GetHold();
    Engine::InputAction& move = gameplay.GetPointerMove();
    // In this order, so that within one event the press comes before the drag's start, the release before its end
    // and a move before the drag's step.
    tap.Performed.Add(this, [this](const Engine::InputAction&) { OnTap.Raise(GetPointerPosition()); });
    hold.Performed.Add(this, [this](const Engine::InputAction&) { OnPointerDown.Raise(GetPointerPosition()); });
    hold.Cancelled.Add(this, [this](const Engine::InputAction&) { OnPointerUp.Raise(GetPointerPosition()); });
    move.Performed.Add(
        this, [this](const Engine::InputAction& action) { OnPointerMove.Raise(action.ReadValue<Engine::Vector2>()); });
    hold.Performed.Add(this, [this](const Engine::InputAction&) { StartDrag(GetPointerPosition()); });
    hold.Cancelled.Add(this, [this](const Engine::InputAction&) { EndDrag(GetPointerPosition()); });
    move.Performed.Add(this,
                       [this](const Engine::InputAction& action) { StepDrag(action.ReadValue<Engine::Vector2>()); });
    input->Enable();
}

void InputProvider::Dispose() {
    // The runner's object may have gone already, as the application's scenes go before its services; the handle
    // itself knows whether its routine still runs.
    current.Stop();
}

Engine::Vector2 InputProvider::GetPointerPosition() const {
    return Engine::Input::Current().GetPointerPosition();
}

void InputProvider::Enable() {
    input->Enable();
}

void InputProvider::Disable() {
    input->Disable();
}

void InputProvider::StartDrag(Engine::Vector2 position) {
    drag = DragInfo::CreateInitialDrag(position);
    coroutineProvider->StopCoroutine(current);
    current = coroutineProvider->StartCoroutine(
        [time = &dragTime](Engine::CoroutineOwner& owner) { return CountDragTime(owner, time); });
    OnDragStart.Raise(*drag);
    isHolding = true;
}

void InputProvider::StepDrag(Engine::Vector2 position) {
    if (!isHolding) {
        return;
    }
    const float length = drag->GetLength() + glm::distance(drag->GetCurrentPosition(), position);
    drag = DragInfo::UpdateDrag(*drag, position, dragTime, length);
    OnDrag.Raise(*drag);
}

void InputProvider::EndDrag(Engine::Vector2 position) {
    isHolding = false;
    coroutineProvider->StopCoroutine(current);
    if (!drag) {
        return;
    }
    if (OnDragEnd.CountListeners() > 0) {
        OnDragEnd.Raise(DragInfo::UpdateDrag(*drag, position, dragTime,
                                             drag->GetLength() + glm::distance(drag->GetCurrentPosition(), position)));
    }
    dragTime = 0.0F;
    drag.reset();
}

}  // namespace Kestrova::Vortane::Framework
