/*
 * Stores calls described by data beside plain callables, and runs both. AddCall and Read check
 * that the component's type has the method before they store a call, and Invoke relies on this
 * when it looks the method up by name. Targets are held as Ref, so a call can outlast its
 * component: Invoke then skips it and Write gives it a null target. Reading, copying and writing
 * deal with the data's calls alone and leave the plain callables untouched.
 */
#include "engine/scene/listener_list.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace Engine {
namespace {

// The JSON type picks the kind of argument: an integer is read as int, a floating number as float.
// Null becomes the empty alternative, which Invoke treats as no argument of its own; arrays and
// objects fail.
MethodArgument ReadArgument(const DataNode& node) {
    const Json& json = node.GetJson();
    switch (json.GetType()) {
        case Json::Type::Null:
            return {};
        case Json::Type::Bool:
            return json.GetBool();
        case Json::Type::Integer:
            return node.As<int>();
        case Json::Type::Floating:
            return node.As<float>();
        case Json::Type::String:
            return json.GetString();
        default:
            node.Fail("An argument is true or false, a number or a text, but this is {0}.", DescribeType(json));
    }
}

Json WriteArgument(const MethodArgument& argument) {
    return std::visit(
        [](const auto& value) -> Json {
            // Decided at compile time for each alternative, so the Json(value) branch is never
            // instantiated for the empty one.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                return {};
            } else {
                return Json(value);
            }
        },
        argument);
}

/// The types of the components of `object`, for the message about a method that none of them has.
std::string DescribeComponents(const Object& object) {
    std::vector<std::string> names;
    for (const auto& component : object.GetComponents()) {
        names.emplace_back(component->GetType().GetShortName());
    }
    return Join(names, ", ");
}

}  // namespace

void ListenerList::AddCall(Component& target, std::string method, MethodArgument argument) {
    if (!target.GetType().HasMethod(method)) {
        throw Error(Format("{0} has no method \"{1}\" that can be called by name; describe it with Method.",
                           target.GetType().GetShortName(), method));
    }
    calls.push_back({Ref<Component>(target), std::move(method), std::move(argument)});
}

void ListenerList::AddListener(std::function<void()> listener) {
    listeners.push_back(std::move(listener));
}

void ListenerList::Invoke(const MethodArgument& passed) const {
    // A call may add listeners or destroy targets; those added now wait for the next invocation.
    const std::size_t callCount = calls.size();
    const std::size_t listenerCount = listeners.size();
    for (std::size_t i = 0; i < callCount && i < calls.size(); ++i) {
        const Call& call = calls[i];
        // Looked up just before its own call, because an earlier call in the same loop may have
        // destroyed this target.
        Component* target = call.target.Get();
        if (target == nullptr) {
            continue;
        }
        try {
            const TypeInfo& type = target->GetType();
            void* object = type.FromComponent(*target);
            const MethodInfo* method = type.FindMethod(call.method, object);
            // A stored argument wins over the passed one: a call stored with 3 gets 3 even when
            // `passed` is true, while a call stored without one gets true.
            const bool own = !std::holds_alternative<std::monostate>(call.argument);
            method->Invoke(object, own ? call.argument : passed);
        } catch (...) {
            Log::ReportUnhandled(std::current_exception());
        }
    }
    // The second test covers a list that shrinks meanwhile. If the second of three listeners calls
    // RemoveAllListeners, the size is 0 at i = 2 and the third does not run.
    for (std::size_t i = 0; i < listenerCount && i < listeners.size(); ++i) {
        // Runs a copy, since the listener may clear the list or add to it, which would destroy or
        // move the stored callable while it is still running.
        const std::function<void()> listener = listeners[i];
        try {
            listener();
        } catch (...) {
            Log::ReportUnhandled(std::current_exception());
        }
    }
}

void FieldTraits<ListenerList>::Read(const DataNode& node, ListenerList& value, LoadContext& context) {
    value.calls.clear();
    for (const DataNode& item : node.GetItems()) {
        item.AllowOnly({"target", "method", "argument"});
        const std::string method = item["method"].AsText();
        const ReferenceTarget target = context.FindReference(item["target"]);
        Component* component = target.component;
        // An object is resolved to a component here, once, and the Ref keeps that component. If
        // the second and third components both have the method, the second is stored, and
        // components added later do not change the choice.
        if (component == nullptr && target.object != nullptr) {
            for (const auto& candidate : target.object->GetComponents()) {
                if (candidate->GetType().HasMethod(method)) {
                    component = candidate.get();
                    break;
                }
            }
            if (component == nullptr) {
                item["method"].Fail("No component of \"{0}\" has a method \"{1}\"; its components are {2}.",
                                    target.object->GetName(), method, DescribeComponents(*target.object));
            }
        } else if (component == nullptr || !component->GetType().HasMethod(method)) {
            item["method"].Fail("{0} has no method \"{1}\" that can be called by name.",
                                component != nullptr ? component->GetType().GetShortName() : "The target", method);
        }
        value.calls.push_back({Ref<Component>(*component), method, ReadArgument(item["argument"])});
    }
}

void FieldTraits<ListenerList>::Copy(ListenerList& target, const ListenerList& source, CloneContext& context) {
    target.calls.clear();
    target.calls.reserve(source.calls.size());
    for (const ListenerList::Call& call : source.calls) {
        // Only the target depends on the clone, so it goes through the context; the method name
        // and argument are copied as they are.
        target.calls.push_back({context.Remap(call.target), call.method, call.argument});
    }
}

Json FieldTraits<ListenerList>::Write(const ListenerList& value, WriteContext& context) {
    Json calls = Json::Array();
    for (const ListenerList::Call& call : value.calls) {
        Json item = Json::Object();
        item.Set("target", call.target ? Json(context.Describe(call.target.Get())) : Json());
        item.Set("method", Json(call.method));
        // Left out when empty, so that the dump tells a call with its own argument from one that
        // takes the passed value.
        if (!std::holds_alternative<std::monostate>(call.argument)) {
            item.Set("argument", WriteArgument(call.argument));
        }
        calls.PushBack(std::move(item));
    }
    return calls;
}

}  // namespace Engine
