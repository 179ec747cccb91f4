#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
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
    void Invoke() const { Invoke(MethodArgument{}); }
    /// As Invoke, where a call of the data that has no argument of its own receives `passed`.
    void Invoke(const MethodArgument& passed) const;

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

/// A listener list whose calls hear a value, such as a toggle's new state or a field's text. A call of the data
/// without an argument of its own receives the value (when the value is a bool, an int, a float or a text); one
/// with an argument receives that, as in a plain list. Code adds callables that take the value.
template <class T>
class ValueListenerList {
public:
    void AddCall(Component& target, std::string method, MethodArgument argument = {}) {
        calls.AddCall(target, std::move(method), std::move(argument));
    }
    void AddListener(std::function<void(const T&)> listener) { listeners.push_back(std::move(listener)); }
    /// The code's listeners go; the data's calls stay.
    void RemoveAllListeners() { listeners.clear(); }

    /// The data's calls first, then the code's listeners, each guarded as in a plain list.
    void Invoke(const T& value) const {
        if constexpr (std::is_constructible_v<MethodArgument, T>) {
            calls.Invoke(MethodArgument(value));
        } else {
            calls.Invoke();
        }
        const std::size_t count = listeners.size();
        for (std::size_t i = 0; i < count && i < listeners.size(); ++i) {
            const std::function<void(const T&)> listener = listeners[i];
            try {
                listener(value);
            } catch (...) {
                Log::ReportUnhandled(std::current_exception());
            }
        }
    }

    std::span<const ListenerList::Call> GetCalls() const { return calls.GetCalls(); }
    bool IsEmpty() const { return calls.IsEmpty() && listeners.empty(); }

private:
    friend struct FieldTraits<ValueListenerList<T>>;

    ListenerList calls;
    std::vector<std::function<void(const T&)>> listeners;
};

template <class T>
struct FieldTraits<ValueListenerList<T>> {
    static void Read(const DataNode& node, ValueListenerList<T>& value, LoadContext& context) {
        FieldTraits<ListenerList>::Read(node, value.calls, context);
    }
    static void Copy(ValueListenerList<T>& target, const ValueListenerList<T>& source, CloneContext& context) {
        FieldTraits<ListenerList>::Copy(target.calls, source.calls, context);
    }
    static Json Write(const ValueListenerList<T>& value, WriteContext& context) {
        return FieldTraits<ListenerList>::Write(value.calls, context);
    }
};

}  // namespace Engine
