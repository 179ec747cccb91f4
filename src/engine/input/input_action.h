#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/async/event.h"
#include "engine/core/math.h"
#include "engine/input/input_action_asset.h"

namespace Engine {

class Input;
class InputActionMap;
class InputActionSet;

/// Where an action is in its gesture. Started and Performed last until the gesture ends; Cancelled and a Performed
/// that ends the gesture hold only while their event runs, and Waiting follows.
enum class ActionPhase : std::uint8_t { Waiting, Started, Performed, Cancelled };

/// One action of a live set: its bindings' controls turned into phases, raised as events during the input's update
/// at the start of the frame. Disabling it cancels a gesture under way.
class InputAction {
public:
    InputAction(InputActionMap& map, const InputActionSettings& settings);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& GetName() const { return settings.name; }
    const std::string& GetId() const { return settings.id; }
    ActionType GetType() const { return settings.type; }
    ActionPhase GetPhase() const { return phase; }
    InputActionMap& GetMap() const { return map; }

    /// An enabled action hears its controls from the next event on. Enabling while a button is held waits for its
    /// release before that button counts.
    void Enable();
    void Disable();
    bool IsEnabled() const { return enabled; }

    /// A position in pixels from the bottom left for a position; 1 while pressed and 0 after for a button.
    template <class T>
    T ReadValue() const {
        if constexpr (std::is_same_v<T, Vector2>) {
            return value;
        } else {
            static_assert(std::is_same_v<T, float>, "An action's value reads as a Vector2 or a float.");
            return value.x;
        }
    }
    /// Whether its gesture is under way: started or performed and not yet over.
    bool IsInProgress() const { return phase == ActionPhase::Started || phase == ActionPhase::Performed; }
    /// Whether it performed during this frame's input update.
    bool WasPerformedThisFrame() const;

    Event<const InputAction&> Started;
    Event<const InputAction&> Performed;
    Event<const InputAction&> Cancelled;

private:
    friend class InputActionMap;
    friend class InputActionSet;

    /// A binding's own gesture, apart from the action's: of several bindings, the first to start drives the action.
    struct Binding {
        const InputBindingSettings* settings;
        Interaction interaction;
        bool pressed = false;
        Vector2 vector{0.0F};
        std::int64_t taps = 0;
        /// Ignores the control until it is released: it was held when the action was enabled, or its tap ran out.
        bool waitForRelease = false;
        /// Between its start and its end, whether or not it drives the action.
        bool engaged = false;
        double pressTime = 0.0;
        Vector2 pressPosition{0.0F};
        /// The pointer strayed beyond the tap's distance since the press.
        bool strayed = false;
    };

    /// Brings the bindings up to the controls, raising phases for what changed.
    void Process(const Input& input, double now);
    void ExpireTaps(const Input& input, double now);
    void Baseline(const Input& input);
    void Press(Binding& binding, bool pressed, Vector2 position, const Input& input, double now);
    void SetValue(Binding& binding, Vector2 vector);

    /// False when the action was disabled or its set dropped by a listener, which ends the step that raised it.
    bool Raise(Event<const InputAction&>& event, ActionPhase during);
    void StartBy(const Binding& binding);
    void PerformBy(const Binding& binding, bool lasting);
    void CancelBy(const Binding& binding);
    void Cancel();

    InputActionMap& map;
    const InputActionSettings& settings;
    std::vector<Binding> bindings;
    ActionPhase phase = ActionPhase::Waiting;
    /// The binding whose gesture the action follows; null while waiting.
    const Binding* driver = nullptr;
    Vector2 value{0.0F};
    std::int64_t performedInFrame = -1;
    bool enabled = false;
};

/// The actions of one map, enabled and disabled together.
class InputActionMap {
public:
    InputActionMap(InputActionSet& set, const InputActionMapSettings& settings);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& GetName() const { return settings.name; }
    const std::string& GetId() const { return settings.id; }
    InputActionSet& GetSet() const { return set; }

    InputAction* FindAction(std::string_view name) const;
    /// Throws Error naming the actions there are when it has no such action.
    InputAction& GetAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& GetActions() const { return actions; }

    void Enable();
    void Disable();
    /// Whether any of its actions is enabled.
    bool IsEnabled() const;

private:
    InputActionSet& set;
    const InputActionMapSettings& settings;
    std::vector<std::unique_ptr<InputAction>> actions;
};

/// The live actions of an action asset, fed by the input of the application. Each set has phases of its own, so
/// two parts of the game may use one asset apart. The input holds it weakly: it hears the controls as long as
/// someone keeps it, and dropping it inside one of its events is safe. Main thread only.
class InputActionSet {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    /// All its actions start disabled.
    static std::shared_ptr<InputActionSet> Create(std::shared_ptr<const InputActionAsset> asset, Input& input);
    /// As Create, on the input of the running application.
    static std::shared_ptr<InputActionSet> Create(std::shared_ptr<const InputActionAsset> asset);

    InputActionSet(const InputActionSet&) = delete;
    InputActionSet& operator=(const InputActionSet&) = delete;
    ~InputActionSet();

    const InputActionAsset& GetAsset() const { return *asset; }
    const std::vector<std::unique_ptr<InputActionMap>>& GetMaps() const { return maps; }
    InputActionMap* FindMap(std::string_view name) const;
    /// Throws Error naming the maps there are when it has no such map.
    InputActionMap& GetMap(std::string_view name) const;
    /// "Map/Action", or the name of an action that one map alone has.
    InputAction* FindAction(std::string_view name) const;

    void Enable();
    void Disable();

    const std::vector<ControlSchemeSettings>& GetControlSchemes() const { return asset->controlSchemes; }
    /// Only bindings of this group count, such as a control scheme's "Touchscreen"; none lets all count. Actions
    /// under way are cancelled.
    void SetBindingMask(std::optional<std::string> group);
    const std::optional<std::string>& GetBindingMask() const { return bindingMask; }

    /// Null once the input has gone.
    const Input* GetInput() const { return input; }

    /// For Create only.
    InputActionSet(Passkey, std::shared_ptr<const InputActionAsset> asset, Input& input);

private:
    friend class Input;
    friend class InputAction;

    bool Counts(const InputBindingSettings& binding) const;
    void Process(double now);
    void ExpireTaps(double now);

    std::shared_ptr<const InputActionAsset> asset;
    Input* input;
    std::vector<std::unique_ptr<InputActionMap>> maps;
    std::optional<std::string> bindingMask;
};

}  // namespace Engine
