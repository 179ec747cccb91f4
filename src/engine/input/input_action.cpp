/*
 * Turns what a binding's control reads into the Started, Performed and Cancelled phases of an
 * action. A set owns maps, a map its actions, and an action its bindings; Input calls ExpireTaps
 * once an update and Process after each event. Process compares each reading with the one the
 * binding kept and passes changes to Press or SetValue, which move the phase. The driver is the
 * binding that holds an action under way. Handlers run in the middle of this and may disable the
 * action, which is why enabled is checked again between steps.
 */
#include "engine/input/input_action.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace Engine {
namespace {

/// Actuation from which a control counts as pressed.
constexpr float pressPoint = 0.5F;

}  // namespace

InputAction::InputAction(InputActionMap& owner, const InputActionSettings& described)
    : map(owner), settings(described) {}

bool InputAction::WasPerformedThisFrame() const {
    const Input* input = map.GetSet().GetInput();
    return input != nullptr && performedInFrame == input->GetUpdateCount();
}

void InputAction::Enable() {
    if (enabled) {
        return;
    }
    enabled = true;
    if (const Input* input = map.GetSet().GetInput()) {
        Baseline(*input);
    }
}

void InputAction::Disable() {
    if (!enabled) {
        return;
    }
    // Cleared before Cancel, so that a handler of Cancelled finds the action disabled and a second
    // Disable from it returns at once.
    enabled = false;
    Cancel();
    for (Binding& binding : bindings) {
        binding.engaged = false;
    }
}

// Records the controls as they are, without raising anything. A key held at this moment gets
// pressed and waitForRelease both true: its release only clears waitForRelease, and the press
// after that is the first to count. Copying the tap count likewise drops earlier taps.
void InputAction::Baseline(const Input& input) {
    for (Binding& binding : bindings) {
        const ControlReading reading = input.Read(binding.settings->path);
        binding.pressed = reading.actuation >= pressPoint;
        binding.waitForRelease = binding.pressed;
        binding.vector = reading.vector;
        binding.taps = reading.taps;
        binding.engaged = false;
    }
}

void InputAction::Process(const Input& input, double now) {
    const InputActionSet& set = map.GetSet();
    for (Binding& binding : bindings) {
        if (!enabled) {
            return;
        }
        if (!set.Counts(*binding.settings)) {
            continue;
        }
        const ControlReading reading = input.Read(binding.settings->path);
        const float maxPixels = input.GetTapLimits().GetMaxPixels();
        // Noted while the button is held, since the release alone would not show a pointer that
        // went away and came back.
        if (binding.engaged && glm::distance(reading.position, binding.pressPosition) > maxPixels) {
            binding.strayed = true;
        }
        if (binding.settings->path.control == ControlKind::Position) {
            if (reading.vector != binding.vector) {
                binding.vector = reading.vector;
                SetValue(binding, reading.vector);
            }
        } else if (binding.settings->path.control == ControlKind::Tap) {
            // Each tap is a press and a release at once.
            for (; binding.taps < reading.taps && enabled; ++binding.taps) {
                // With 3 taps seen and 5 read, this runs twice. Both calls share one time and
                // position, so a Tap interaction is met too.
                Press(binding, true, reading.position, input, now);
                Press(binding, false, reading.position, input, now);
            }
        } else if (const bool pressed = reading.actuation >= pressPoint; pressed != binding.pressed) {
            binding.pressed = pressed;
            // Swallows the rest of a press that does not count, because it was held at the
            // baseline or expired as a tap, until the release clears the flag.
            if (binding.waitForRelease) {
                binding.waitForRelease = pressed;
            } else {
                Press(binding, pressed, reading.position, input, now);
            }
        }
    }
}

// Ends a tap held too long without waiting for its release: with the default limit of 0.2 seconds,
// a press at 1.0 is cancelled by an update at 1.25. The margin matches the one in Press, so a hold
// of exactly the limit is still a tap.
void InputAction::ExpireTaps(const Input& input, double now) {
    for (Binding& binding : bindings) {
        if (!enabled) {
            return;
        }
        const double limit =
            binding.interaction.duration > 0.0F ? binding.interaction.duration : input.GetTapLimits().seconds;
        if (binding.interaction.kind == Interaction::Kind::Tap && binding.engaged &&
            now - binding.pressTime > limit + 1e-9) {
            binding.engaged = false;
            binding.waitForRelease = binding.pressed;
            CancelBy(binding);
        }
    }
}

// With the default interaction, an action that is not a Button takes the press as a value, (1, 0)
// and then (0, 0). Otherwise a press starts the action and may perform it, and the release
// performs or cancels it. For a Press interaction, behavior 0 performs at the press and cancels at
// the release, 1 performs at the release only, and other values perform at both.
void InputAction::Press(Binding& binding, bool pressed, Vector2 position, const Input& input, double now) {
    if (settings.type != ActionType::Button && binding.interaction.kind == Interaction::Kind::Default) {
        SetValue(binding, Vector2(pressed ? 1.0F : 0.0F, 0.0F));
        return;
    }
    value = Vector2(pressed ? 1.0F : 0.0F, 0.0F);
    const Interaction& interaction = binding.interaction;
    if (pressed) {
        binding.engaged = true;
        binding.pressTime = now;
        binding.pressPosition = position;
        binding.strayed = false;
        const bool performsAtPress = interaction.kind == Interaction::Kind::Default ||
                                     (interaction.kind == Interaction::Kind::Press && interaction.behavior != 1);
        StartBy(binding);
        if (performsAtPress && enabled) {
            PerformBy(binding, true);
        }
        return;
    }
    // Disabling clears engaged, so when a handler of a tap's press disables the action, the
    // release that follows stops here.
    if (!binding.engaged) {
        return;
    }
    binding.engaged = false;
    switch (interaction.kind) {
        case Interaction::Kind::Default:
            CancelBy(binding);
            break;
        case Interaction::Kind::Press:
            if (interaction.behavior == 0) {
                CancelBy(binding);
            } else {
                PerformBy(binding, false);
            }
            break;
        case Interaction::Kind::Tap: {
            const double limit = interaction.duration > 0.0F ? interaction.duration : input.GetTapLimits().seconds;
            const bool tap = !binding.strayed && now - binding.pressTime <= limit + 1e-9 &&
                             glm::distance(position, binding.pressPosition) <= input.GetTapLimits().GetMaxPixels();
            if (tap) {
                PerformBy(binding, false);
            } else {
                CancelBy(binding);
            }
            break;
        }
    }
}

void InputAction::SetValue(Binding& binding, Vector2 vector) {
    value = vector;
    // A pass-through action performs on each change, zero included; for the other types zero means
    // at rest and cancels.
    if (settings.type == ActionType::PassThrough) {
        driver = &binding;
        PerformBy(binding, true);
        return;
    }
    if (vector == Vector2(0.0F)) {
        Cancel();
        return;
    }
    if (phase == ActionPhase::Waiting) {
        driver = &binding;
        phase = ActionPhase::Started;
        if (!Raise(Started, ActionPhase::Started)) {
            return;
        }
    }
    // The binding that changed last becomes the driver; without this, PerformBy would turn away a
    // value from a second binding.
    driver = &binding;
    PerformBy(binding, true);
}

// Sets the phase before the handlers run, so that they can read it, and reports what they throw so
// that the action's own steps go on. False tells the caller to stop: the action is disabled or its
// input has gone.
bool InputAction::Raise(Event<const InputAction&>& event, ActionPhase during) {
    phase = during;
    try {
        event.Raise(*this);
    } catch (...) {
        Log::ReportUnhandled(std::current_exception());
    }
    return enabled && map.GetSet().GetInput() != nullptr;
}

// Does nothing while the action is under way, so a second key pressed during the first neither
// restarts it nor takes it over.
void InputAction::StartBy(const Binding& binding) {
    if (phase != ActionPhase::Waiting || settings.type == ActionType::PassThrough) {
        return;
    }
    driver = &binding;
    Raise(Started, ActionPhase::Started);
}

// Performs for the driver, or for whichever binding asks while the action waits, raising Started
// first if need be. A lasting perform stays until something cancels or completes it.
void InputAction::PerformBy(const Binding& binding, bool lasting) {
    if (phase != ActionPhase::Waiting && driver != &binding) {
        return;
    }
    if (phase == ActionPhase::Waiting && settings.type != ActionType::PassThrough) {
        driver = &binding;
        if (!Raise(Started, ActionPhase::Started)) {
            return;
        }
    }
    // Stamped before the event, so that WasPerformedThisFrame already holds inside the handlers.
    if (const Input* input = map.GetSet().GetInput()) {
        performedInFrame = input->GetUpdateCount();
    }
    if (!Raise(Performed, ActionPhase::Performed)) {
        return;
    }
    // Completes the action without raising Cancelled, unless a handler has meanwhile ended it or
    // given it another driver.
    if (!lasting && phase == ActionPhase::Performed && driver == &binding) {
        phase = ActionPhase::Waiting;
        driver = nullptr;
    }
}

// With two keys bound to a Button and both down, only the driving key cancels on release; letting
// go of the other leaves the action performed.
void InputAction::CancelBy(const Binding& binding) {
    if (driver == &binding) {
        Cancel();
    }
}

void InputAction::Cancel() {
    if (phase == ActionPhase::Waiting) {
        return;
    }
    driver = nullptr;
    Raise(Cancelled, ActionPhase::Cancelled);
    if (phase == ActionPhase::Cancelled) {
        phase = ActionPhase::Waiting;
    }
}

// Actions come first because the bindings look them up by name. Each binding keeps a pointer into
// the settings, which must stay in place as long as the map lives.
InputActionMap::InputActionMap(InputActionSet& owner, const InputActionMapSettings& described)
    : set(owner), settings(described) {
    for (const InputActionSettings& action : settings.actions) {
        actions.push_back(std::make_unique<InputAction>(*this, action));
    }
    for (const InputBindingSettings& binding : settings.bindings) {
        InputAction* action = FindAction(binding.action);
        if (action == nullptr) {
            throw Error(Format("The map \"{0}\" binds {1} to \"{2}\", which it does not have.", settings.name,
                               binding.path.text, binding.action));
        }
        // The binding's own interaction wins; the action's applies where the binding has the
        // default.
        const Interaction& interaction = binding.interactions.kind != Interaction::Kind::Default
                                             ? binding.interactions
                                             : action->settings.interactions;
        action->bindings.push_back({.settings = &binding, .interaction = interaction});
    }
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    const auto found = std::ranges::find_if(actions, [name](const auto& action) { return action->GetName() == name; });
    return found == actions.end() ? nullptr : found->get();
}

InputAction& InputActionMap::GetAction(std::string_view name) const {
    if (InputAction* action = FindAction(name)) {
        return *action;
    }
    std::vector<std::string> names;
    for (const auto& action : actions) {
        names.push_back(action->GetName());
    }
    throw Error(Format("The map \"{0}\" has no action \"{1}\"; it has {2}.", settings.name, name, Join(names, ", ")));
}

void InputActionMap::Enable() {
    for (const auto& action : actions) {
        action->Enable();
    }
}

void InputActionMap::Disable() {
    for (const auto& action : actions) {
        action->Disable();
    }
}

bool InputActionMap::IsEnabled() const {
    return std::ranges::any_of(actions, [](const auto& action) { return action->IsEnabled(); });
}

// Registering needs the shared pointer, so it happens here and not in the constructor. The input
// keeps only a weak one, so the caller has to hold the result or the set goes.
std::shared_ptr<InputActionSet> InputActionSet::Create(std::shared_ptr<const InputActionAsset> asset, Input& input) {
    if (!asset) {
        throw Error("An input action set needs an asset: load it first, and check that it exists.");
    }
    auto set = std::make_shared<InputActionSet>(Passkey(), std::move(asset), input);
    input.Register(set);
    return set;
}

std::shared_ptr<InputActionSet> InputActionSet::Create(std::shared_ptr<const InputActionAsset> asset) {
    return Create(std::move(asset), Input::Current());
}

InputActionSet::InputActionSet(Passkey, std::shared_ptr<const InputActionAsset> described, Input& owner)
    : asset(std::move(described)), input(&owner) {
    for (const InputActionMapSettings& map : asset->maps) {
        if (FindMap(map.name) != nullptr) {
            throw DataError(asset->GetPath() + ".json", "maps", Format("There are two maps named \"{0}\".", map.name));
        }
        maps.push_back(std::make_unique<InputActionMap>(*this, map));
    }
}

InputActionSet::~InputActionSet() = default;

InputActionMap* InputActionSet::FindMap(std::string_view name) const {
    const auto found = std::ranges::find_if(maps, [name](const auto& map) { return map->GetName() == name; });
    return found == maps.end() ? nullptr : found->get();
}

InputActionMap& InputActionSet::GetMap(std::string_view name) const {
    if (InputActionMap* map = FindMap(name)) {
        return *map;
    }
    std::vector<std::string> names;
    for (const auto& map : maps) {
        names.push_back(map->GetName());
    }
    throw Error(Format("The input actions \"{0}\" have no map \"{1}\"; they have {2}.", asset->GetPath(), name,
                       names.empty() ? std::string("none") : Join(names, ", ")));
}

// Takes a map and an action, as in play/jump, or a bare action name. A bare name that two maps
// share gives null instead of the first match.
InputAction* InputActionSet::FindAction(std::string_view name) const {
    if (const std::size_t slash = name.find('/'); slash != std::string_view::npos) {
        const InputActionMap* map = FindMap(name.substr(0, slash));
        return map != nullptr ? map->FindAction(name.substr(slash + 1)) : nullptr;
    }
    InputAction* found = nullptr;
    for (const auto& map : maps) {
        if (InputAction* action = map->FindAction(name)) {
            if (found != nullptr) {
                return nullptr;
            }
            found = action;
        }
    }
    return found;
}

void InputActionSet::Enable() {
    for (const auto& map : maps) {
        map->Enable();
    }
}

void InputActionSet::Disable() {
    for (const auto& map : maps) {
        map->Disable();
    }
}

// Enabled actions are disabled under the old mask and enabled again under the new one. That
// cancels what they had begun and takes fresh baselines, so a key held through the change must be
// released before it counts. Disabled actions stay disabled.
void InputActionSet::SetBindingMask(std::optional<std::string> group) {
    std::vector<InputAction*> enabled;
    for (const auto& map : maps) {
        for (const auto& action : map->GetActions()) {
            if (action->IsEnabled()) {
                enabled.push_back(action.get());
                action->Disable();
            }
        }
    }
    bindingMask = std::move(group);
    for (InputAction* action : enabled) {
        action->Enable();
    }
}

// Matches whole group names: with the mask Touch, the groups Keys;Touch count and TouchPad does
// not.
bool InputActionSet::Counts(const InputBindingSettings& binding) const {
    if (!bindingMask) {
        return true;
    }
    const std::vector<std::string> groups = Split(binding.groups, ';');
    return std::ranges::find(groups, *bindingMask) != groups.end();
}

void InputActionSet::Process(double now) {
    for (const auto& map : maps) {
        for (const auto& action : map->GetActions()) {
            if (action->IsEnabled() && input != nullptr) {
                action->Process(*input, now);
            }
        }
    }
}

void InputActionSet::ExpireTaps(double now) {
    for (const auto& map : maps) {
        for (const auto& action : map->GetActions()) {
            if (action->IsEnabled() && input != nullptr) {
                action->ExpireTaps(*input, now);
            }
        }
    }
}

}  // namespace Engine
