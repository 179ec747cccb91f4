#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key.h"
#include "engine/scene/type_builder.h"

namespace Engine {

/// How an action turns its controls into phases. A value action performs at every change of its value and cancels
/// when the value returns to zero; a button performs when pressed and cancels when released, unless an interaction
/// says otherwise; a pass-through action performs at every change and has no other phase.
enum class ActionType : std::uint8_t { Value, Button, PassThrough };

/// The devices that binding paths name. The pointer is the mouse and the touch screen alike: the one used last.
enum class InputDevice : std::uint8_t { Pointer, Mouse, Touchscreen, Keyboard };

/// What on a device a binding reads.
enum class ControlKind : std::uint8_t {
    /// Pixels from the bottom left.
    Position,
    /// The mouse's left button or the primary touch's contact.
    Press,
    /// A press and release that the input recognises as a tap: a pulse that goes on and off at the release.
    Tap,
    LeftButton,
    RightButton,
    MiddleButton,
    Key,
    AnyKey,
};

/// A control that a binding reads, from a path such as "<Pointer>/position", "<Mouse>/leftButton",
/// "<Touchscreen>/primaryTouch/tap" or "<Keyboard>/space".
struct ControlPath {
    /// Throws Error, listing the paths there are, for one that names no control.
    static ControlPath Parse(std::string_view text);

    std::string text;
    InputDevice device = InputDevice::Pointer;
    ControlKind control = ControlKind::Press;
    Key key = Key::Space;
};

template <>
struct FieldTraits<ControlPath> {
    static void Read(const DataNode& node, ControlPath& value, LoadContext&);
    static void Copy(ControlPath& target, const ControlPath& source, CloneContext&) { target = source; }
    static Json Write(const ControlPath& value, WriteContext&) { return Json(value.text); }
};

/// How a press and a release become phases, written as "Tap", "Tap(duration=0.3)" or "Press(behavior=1)"; empty
/// for the action type's own way.
struct Interaction {
    enum class Kind : std::uint8_t {
        Default,
        /// Behaviour 0 performs at the press and cancels at the release; 1 starts at the press and performs at the
        /// release; 2 performs at both.
        Press,
        /// Starts at the press; performs at a release within the tap limits, else cancels.
        Tap,
    };

    /// Throws Error for an interaction or a parameter that there is not.
    static Interaction Parse(std::string_view text);

    std::string text;
    Kind kind = Kind::Default;
    int behavior = 0;
    /// Seconds that a tap may last; negative for the input's own limit.
    float duration = -1.0F;
};

template <>
struct FieldTraits<Interaction> {
    static void Read(const DataNode& node, Interaction& value, LoadContext&);
    static void Copy(Interaction& target, const Interaction& source, CloneContext&) { target = source; }
    static Json Write(const Interaction& value, WriteContext&) { return Json(value.text); }
};

struct InputActionSettings {
    static void Describe(TypeBuilder<InputActionSettings>& type);

    std::string name;
    ActionType type = ActionType::Button;
    std::string id;
    /// What the action expects to read, such as "Vector2" or "Button"; for people, since the paths say it.
    std::string expectedControlType;
    /// Must stay empty: no processors are offered.
    std::string processors;
    /// For the bindings that have none of their own.
    Interaction interactions;
};

struct InputBindingSettings {
    static void Describe(TypeBuilder<InputBindingSettings>& type);

    std::string name;
    std::string id;
    ControlPath path;
    Interaction interactions;
    std::string processors;
    /// The control schemes' binding groups that it belongs to, apart by ";".
    std::string groups;
    /// An action of the same map, by name.
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

/// A map's actions and the bindings that feed them. Reading it checks that each binding names one of its actions
/// and that nothing asks for what is not offered.
struct InputActionMapSettings {
    static void Describe(TypeBuilder<InputActionMapSettings>& type);

    std::string name;
    std::string id;
    std::vector<InputActionSettings> actions;
    std::vector<InputBindingSettings> bindings;
};

template <>
struct FieldTraits<InputActionMapSettings> {
    static void Read(const DataNode& node, InputActionMapSettings& value, LoadContext& context);
    static void Copy(InputActionMapSettings& target, const InputActionMapSettings& source, CloneContext& context);
    static Json Write(const InputActionMapSettings& value, WriteContext& context);
};

struct ControlSchemeDevice {
    static void Describe(TypeBuilder<ControlSchemeDevice>& type);

    /// Such as "<Touchscreen>".
    std::string devicePath;
    bool isOptional = false;
    bool isOR = false;
};

/// A set of devices played together, and the binding group of the bindings that serve them.
struct ControlSchemeSettings {
    static void Describe(TypeBuilder<ControlSchemeSettings>& type);

    std::string name;
    std::string bindingGroup;
    std::vector<ControlSchemeDevice> devices;
};

/// Actions in maps, and the control schemes they serve, as a file describes them. Shared and never changed; an
/// InputActionSet made from it has the phases and the events.
class InputActionAsset final : public Asset {
public:
    static void Describe(TypeBuilder<InputActionAsset>& type);

    const InputActionMapSettings* FindMap(std::string_view mapName) const;
    const ControlSchemeSettings* FindControlScheme(std::string_view schemeName) const;

    std::string name;
    std::vector<InputActionMapSettings> maps;
    std::vector<ControlSchemeSettings> controlSchemes;
};

}  // namespace Engine
