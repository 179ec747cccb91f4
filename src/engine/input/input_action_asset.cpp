/*
 * Turns the text of input action data into typed settings and refuses, while loading, what the
 * actions could not use. The Describe methods tie members to names in the data, and the Read
 * traits hand text through ReadParsed to the Parse functions, so that a parse error is reported on
 * its node. A map is read as a whole record before its bindings are checked against its actions.
 * Both parsers keep their text, which is what writing gives back.
 */
#include "engine/input/input_action_asset.h"

#include "engine/core/errors.h"

namespace Engine {
namespace {

struct NamedControl {
    std::string_view path;
    InputDevice device;
    ControlKind control;
};

constexpr NamedControl namedControls[] = {
    {"<Pointer>/position", InputDevice::Pointer, ControlKind::Position},
    {"<Pointer>/press", InputDevice::Pointer, ControlKind::Press},
    {"<Mouse>/position", InputDevice::Mouse, ControlKind::Position},
    {"<Mouse>/press", InputDevice::Mouse, ControlKind::Press},
    {"<Mouse>/leftButton", InputDevice::Mouse, ControlKind::LeftButton},
    {"<Mouse>/rightButton", InputDevice::Mouse, ControlKind::RightButton},
    {"<Mouse>/middleButton", InputDevice::Mouse, ControlKind::MiddleButton},
    {"<Touchscreen>/position", InputDevice::Touchscreen, ControlKind::Position},
    {"<Touchscreen>/press", InputDevice::Touchscreen, ControlKind::Press},
    {"<Touchscreen>/primaryTouch/position", InputDevice::Touchscreen, ControlKind::Position},
    {"<Touchscreen>/primaryTouch/press", InputDevice::Touchscreen, ControlKind::Press},
    {"<Touchscreen>/primaryTouch/tap", InputDevice::Touchscreen, ControlKind::Tap},
    {"<Keyboard>/anyKey", InputDevice::Keyboard, ControlKind::AnyKey},
};

constexpr std::string_view keyboardPrefix = "<Keyboard>/";

template <class Parse>
auto ReadParsed(const DataNode& node, Parse&& parse) {
    // Null counts as empty text: for an interaction that gives the defaults, while a control path
    // is refused, since no control has an empty path.
    const std::string text = node.GetJson().IsNull() ? std::string() : node.AsText();
    try {
        return parse(text);
    } catch (const DataError&) {
        // This handler stays ahead of the one for Error so that a DataError goes out unchanged
        // instead of being wrapped by node.Fail.
        throw;
    } catch (const Error& refused) {
        node.Fail("{0}", refused.what());
    }
}

/// Fails on `node` when `names` holds `name` already, and adds it.
void CheckUnique(std::vector<std::string>& names, const std::string& name, const DataNode& node,
                 std::string_view what) {
    // Bindings find their action by name, so an empty name here would be matched by a binding that
    // names none.
    if (name.empty()) {
        node.Fail("A {0} needs a name.", what);
    }
    if (std::ranges::find(names, name) != names.end()) {
        node.Fail("There are two {0}s named \"{1}\".", what, name);
    }
    names.push_back(name);
}

}  // namespace

ControlPath ControlPath::Parse(std::string_view text) {
    for (const NamedControl& named : namedControls) {
        if (text == named.path) {
            return {std::string(text), named.device, named.control};
        }
    }
    // The table comes first, so "<Keyboard>/anyKey" has become AnyKey before this point and is not
    // looked up as a key. Other keyboard paths lose their prefix: "<Keyboard>/leftCtrl" leaves
    // "leftCtrl", which gives Key::LeftCtrl.
    if (text.starts_with(keyboardPrefix)) {
        if (const std::optional<Key> key = KeyFromControlName(text.substr(keyboardPrefix.size()))) {
            return {std::string(text), InputDevice::Keyboard, ControlKind::Key, *key};
        }
    }
    std::vector<std::string> paths;
    for (const NamedControl& named : namedControls) {
        paths.emplace_back(named.path);
    }
    throw Error(
        Format("\"{0}\" names no control; there are {1} and \"<Keyboard>/\" with a key such as space, a, "
               "digit1, leftCtrl or f5.",
               text, Join(paths, ", ")));
}

void FieldTraits<ControlPath>::Read(const DataNode& node, ControlPath& value, LoadContext&) {
    value = ReadParsed(node, [](const std::string& text) { return ControlPath::Parse(text); });
}

Interaction Interaction::Parse(std::string_view text) {
    Interaction interaction{.text = std::string(text)};
    if (text.empty()) {
        return interaction;
    }
    // For "Tap(duration=0.3)", open is 3, the name is "Tap" and the parameters are the 12
    // characters from index 4. Without a parenthesis open is npos, and substr takes the whole text
    // as the name. Spaces are not trimmed: "Tap (duration=0.3)" fails on the name "Tap ".
    const std::size_t open = text.find('(');
    const std::string_view name = text.substr(0, open);
    if (name == "Press") {
        interaction.kind = Kind::Press;
    } else if (name == "Tap") {
        interaction.kind = Kind::Tap;
    } else {
        throw Error(
            Format("There is no interaction \"{0}\"; there are Press and Tap, each binding at most one.", name));
    }
    if (open == std::string_view::npos) {
        return interaction;
    }
    // This also keeps the length below from wrapping round: with ')' last and '(' before it, the
    // size is at least open + 2.
    if (!text.ends_with(')')) {
        throw Error(Format("\"{0}\" does not close its parameters: end it with ).", text));
    }
    for (const std::string& parameter : Split(text.substr(open + 1, text.size() - open - 2), ',')) {
        const std::vector<std::string> parts = Split(parameter, '=');
        const std::optional<double> number = parts.size() == 2 ? ParseDouble(parts[1]) : std::nullopt;
        // Each parameter belongs to one kind, so "Tap(behavior=1)" is refused. The exact
        // comparisons admit only values that the cast to int keeps whole, where 1.5 would become
        // 1. A parameter given twice keeps its last value.
        if (interaction.kind == Kind::Press && parts[0] == "behavior" && number &&
            (*number == 0.0 || *number == 1.0 || *number == 2.0)) {
            interaction.behavior = static_cast<int>(*number);
        } else if (interaction.kind == Kind::Tap && parts[0] == "duration" && number && *number > 0.0) {
            // Only numbers above zero get here, as a negative duration means the input's own limit
            // and is had by leaving the parameter out.
            interaction.duration = static_cast<float>(*number);
        } else {
            throw Error(
                Format("\"{0}\" is no parameter of {1}: Press takes behavior=0, 1 or 2, and Tap takes "
                       "duration=SECONDS.",
                       parameter, name));
        }
    }
    return interaction;
}

void FieldTraits<Interaction>::Read(const DataNode& node, Interaction& value, LoadContext&) {
    value = ReadParsed(node, [](const std::string& text) { return Interaction::Parse(text); });
}

void InputActionSettings::Describe(TypeBuilder<InputActionSettings>& type) {
    type.Field("name", &InputActionSettings::name)
        .Field("type", &InputActionSettings::type)
        .Field("id", &InputActionSettings::id)
        .Field("expectedControlType", &InputActionSettings::expectedControlType)
        .Field("processors", &InputActionSettings::processors)
        .Field("interactions", &InputActionSettings::interactions);
}

void InputBindingSettings::Describe(TypeBuilder<InputBindingSettings>& type) {
    type.Field("name", &InputBindingSettings::name)
        .Field("id", &InputBindingSettings::id)
        .Field("path", &InputBindingSettings::path)
        .Field("interactions", &InputBindingSettings::interactions)
        .Field("processors", &InputBindingSettings::processors)
        .Field("groups", &InputBindingSettings::groups)
        .Field("action", &InputBindingSettings::action)
        .Field("isComposite", &InputBindingSettings::isComposite)
        .Field("isPartOfComposite", &InputBindingSettings::isPartOfComposite);
}

// Read looks up "actions" and "bindings" in the node by these same names, so both places have to
// change together.
void InputActionMapSettings::Describe(TypeBuilder<InputActionMapSettings>& type) {
    type.Field("name", &InputActionMapSettings::name)
        .Field("id", &InputActionMapSettings::id)
        .Field("actions", &InputActionMapSettings::actions)
        .Field("bindings", &InputActionMapSettings::bindings);
}

void FieldTraits<InputActionMapSettings>::Read(const DataNode& node, InputActionMapSettings& value,
                                               LoadContext& context) {
    // Filling the members first lets the checks see every action, whatever order the data has.
    // They pair value.actions[i] with actionNodes[i], and bindings likewise, which relies on the
    // record keeping one element for each item, in order.
    Detail::ReadRecord(TypeOf<InputActionMapSettings>(), &value, node, context);
    const std::vector<DataNode> actionNodes = node["actions"].GetItems();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < value.actions.size(); ++i) {
        const InputActionSettings& action = value.actions[i];
        CheckUnique(names, action.name, actionNodes[i]["name"], "action");
        if (!action.processors.empty()) {
            actionNodes[i]["processors"].Fail("No processors are offered: leave processors empty.");
        }
    }
    const std::vector<DataNode> bindingNodes = node["bindings"].GetItems();
    for (std::size_t i = 0; i < value.bindings.size(); ++i) {
        const InputBindingSettings& binding = value.bindings[i];
        const DataNode& at = bindingNodes[i];
        // Names are unique and not empty by now, so at most one action matches, and a binding with
        // an empty action name fails here. Fail must not return, as the iterator is dereferenced
        // further down.
        const auto action = std::ranges::find(value.actions, binding.action, &InputActionSettings::name);
        if (action == value.actions.end()) {
            at["action"].Fail("The map \"{0}\" has no action \"{1}\"; it has {2}.", value.name, binding.action,
                              Join(names, ", "));
        }
        if (binding.isComposite || binding.isPartOfComposite) {
            at[binding.isComposite ? "isComposite" : "isPartOfComposite"].Fail(
                "No composite bindings are offered: bind each control on its own.");
        }
        if (!binding.processors.empty()) {
            at["processors"].Fail("No processors are offered: leave processors empty.");
        }
        // An interaction counts whether the binding or the action has it, since a binding without
        // one takes the action's. A Value action on "<Pointer>/position" passes without
        // interactions and is refused once either has "Tap"; a Button on that path is refused in
        // any case.
        const bool pressLike = action->type == ActionType::Button ||
                               binding.interactions.kind != Interaction::Kind::Default ||
                               action->interactions.kind != Interaction::Kind::Default;
        if (pressLike && binding.path.control == ControlKind::Position) {
            at["path"].Fail(
                "{0} is a position, but the action \"{1}\" wants a press: bind a button, or make the "
                "action a Value without interactions.",
                binding.path.text, binding.action);
        }
    }
}

// Specialising FieldTraits for the checks in Read replaces the whole trait, so copying and writing
// have to call the record functions themselves. Neither repeats the checks.
void FieldTraits<InputActionMapSettings>::Copy(InputActionMapSettings& target, const InputActionMapSettings& source,
                                               CloneContext& context) {
    Detail::CopyRecord(TypeOf<InputActionMapSettings>(), &target, &source, context);
}

Json FieldTraits<InputActionMapSettings>::Write(const InputActionMapSettings& value, WriteContext& context) {
    return Detail::WriteRecord(TypeOf<InputActionMapSettings>(), &value, context);
}

void ControlSchemeDevice::Describe(TypeBuilder<ControlSchemeDevice>& type) {
    type.Field("devicePath", &ControlSchemeDevice::devicePath)
        .Field("isOptional", &ControlSchemeDevice::isOptional)
        .Field("isOR", &ControlSchemeDevice::isOR);
}

void ControlSchemeSettings::Describe(TypeBuilder<ControlSchemeSettings>& type) {
    type.Field("name", &ControlSchemeSettings::name)
        .Field("bindingGroup", &ControlSchemeSettings::bindingGroup)
        .Field("devices", &ControlSchemeSettings::devices);
}

void InputActionAsset::Describe(TypeBuilder<InputActionAsset>& type) {
    type.Field("name", &InputActionAsset::name)
        .Field("maps", &InputActionAsset::maps)
        .Field("controlSchemes", &InputActionAsset::controlSchemes);
}

// The match is exact, and the first wins if maps share a name. The pointer leads into the maps
// vector, so it lasts only while the asset lives and the vector is unchanged.
const InputActionMapSettings* InputActionAsset::FindMap(std::string_view mapName) const {
    const auto found = std::ranges::find(maps, mapName, &InputActionMapSettings::name);
    return found == maps.end() ? nullptr : &*found;
}

// Searches by the scheme's name, not by its bindingGroup, which is what a binding's groups refer
// to.
const ControlSchemeSettings* InputActionAsset::FindControlScheme(std::string_view schemeName) const {
    const auto found = std::ranges::find(controlSchemes, schemeName, &ControlSchemeSettings::name);
    return found == controlSchemes.end() ? nullptr : &*found;
}

}  // namespace Engine
