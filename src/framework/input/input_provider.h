#pragma once

#include <memory>
#include <optional>

#include "engine/async/event.h"
#include "engine/async/routine.h"
#include "engine/core/math.h"
#include "engine/inject/contracts.h"
#include "engine/scene/injected.h"
#include "framework/input/drag_info.h"
#include "framework/input/input_actions.h"

namespace Kestrova::Vortane::Framework {

class ICoroutineProvider;

/// The game's pointer: taps, presses, moves and releases at screen pixels from the bottom left, and drags from
/// every press to its release. A tap is reported besides the press and release that make it; telling taps from
/// drags is up to whoever listens.
class IInputProvider {
public:
    virtual ~IInputProvider() = default;

    /// The pointer's position when the tap is reported.
    Engine::Event<Engine::Vector2> OnTap;
    Engine::Event<Engine::Vector2> OnPointerDown;
    /// The pointer's new position.
    Engine::Event<Engine::Vector2> OnPointerMove;
    Engine::Event<Engine::Vector2> OnPointerUp;
    Engine::Event<const DragInfo&> OnDragStart;
    Engine::Event<const DragInfo&> OnDrag;
    Engine::Event<const DragInfo&> OnDragEnd;

    /// Where the pointer is at the moment of the call.
    virtual Engine::Vector2 GetPointerPosition() const = 0;
    /// Input flows from start-up on; disabling ends a press under way with its release.
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

/// The pointer service over the actions of "InputActions".
class InputProvider final : public IInputProvider, public Engine::IInitializable, public Engine::IDisposable {
public:
    static void Describe(Engine::TypeBuilder<InputProvider>& type) { type.Inject(&InputProvider::coroutineProvider); }

    /// Makes the actions, hooks their phases and enables them.
    void Initialize() override;
    /// Stops the drag's clock, also when the routine runner has gone before it.
    void Dispose() override;

    Engine::Vector2 GetPointerPosition() const override;
    void Enable() override;
    void Disable() override;

private:
    void StartDrag(Engine::Vector2 position);
    void StepDrag(Engine::Vector2 position);
    void EndDrag(Engine::Vector2 position);

    Engine::Injected<ICoroutineProvider> coroutineProvider;
    std::unique_ptr<InputActions> input;
    std::optional<DragInfo> drag;
    bool isHolding = false;
    /// Seconds of game time since the press, counted once a frame from the frame of the press on.
    float dragTime = 0.0F;
    Engine::Routine current;
};

}  // namespace Kestrova::Vortane::Framework
