#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/field_traits.h"

namespace Engine {

/// Calls that content wires up, such as a button's clicks or an animation's events: each names a target, a method
/// that its type describes, and an optional argument. Code may add plain callables too.
class ListenerList {
public:
    /// One call written in data.
    struct Call {
        Ref<Component> target;
        std::string method;
        MethodArgument argument;
    };

    /// Throws Error unless the target's type has the method.
    void AddCall(Component& target, std::string method, MethodArgument argument = {});
    /// For code; it is not copied into clones, since it belongs to whoever added it.
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners.clear(); }

    /// Calls each in order: the data's calls first, then the code's. A target that has gone is skipped, and an error
    /// that leaves a call is logged without stopping the rest.
    void Invoke() const;

    std::span<const Call> GetCalls() const { return calls; }
    bool IsEmpty() const { return calls.empty() && listeners.empty(); }

private:
    friend struct FieldTraits<ListenerList>;

    std::vector<Call> calls;
    std::vector<std::function<void()>> listeners;
};

/// Data: [{"target": "#id", "method": "Open", "argument": 3}]. A target that names an object calls the first of
/// its components whose type has the method; a method that no candidate has is a fault of the data.
template <>
struct FieldTraits<ListenerList> {
    static void Read(const DataNode& node, ListenerList& value, LoadContext& context);
    static void Copy(ListenerList& target, const ListenerList& source, CloneContext& context);
    static Json Write(const ListenerList& value, WriteContext& context);
};

}  // namespace Engine
