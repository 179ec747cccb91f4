#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/ref.h"
#include "engine/core/data.h"
#include "engine/core/math.h"
#include "engine/scene/data_contexts.h"

namespace Engine {

/// A type that describes its fields: nested records in data, read member by member.
template <class T>
concept DescribedRecord = requires { &T::Describe; } && !std::is_polymorphic_v<T>;

namespace Detail {

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(std::string(EnumName(value)));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<T, std::string>) {
        return Json(std::string(value));
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return ToJson(ToEuler(value));
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json(Json::Items{Json(value.r), Json(value.g), Json(value.b), Json(value.a)});
    } else if constexpr (requires { T::length(); }) {
        Json array = Json::Array();
        for (int i = 0; i < T::length(); ++i) {
            array.PushBack(Json(static_cast<double>(value[i])));
        }
        return array;
    } else {
        static_assert(sizeof(T) == 0, "This field type needs a FieldTraits specialisation.");
    }
}

void ReadRecord(const TypeInfo& type, void* record, const DataNode& node, LoadContext& context);
void CopyRecord(const TypeInfo& type, void* target, const void* source, CloneContext& context);
Json WriteRecord(const TypeInfo& type, const void* record, WriteContext& context);

}  // namespace Detail

/// How a field of type F is read, copied into a clone and written into a dump. Specialise it for a new kind of
/// value; the primary template serves the values that data files spell directly.
namespace Detail {
/// The enumeration's value of the node's whole number; fails on the node when no member has it.
template <class E>
E EnumFromNumber(const DataNode& node) {
    const std::int64_t number = node.GetJson().GetInteger();
    for (const E value : EnumValues<E>()) {
        if (static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)) == number) {
            return value;
        }
    }
    node.Fail("{0} has no member of the value {1}.", ShortTypeName(TypeName<E>()), number);
}
}  // namespace Detail

template <class F>
struct FieldTraits {
    static void Read(const DataNode& node, F& value, LoadContext& context) {
        if constexpr (std::is_enum_v<F>) {
            // Stored data written by another program may give an enumeration by its number.
            if (context.IsTolerant() && node.GetJson().IsInteger()) {
                value = Detail::EnumFromNumber<F>(node);
                return;
            }
        }
        value = node.As<F>();
    }
    static void Copy(F& target, const F& source, CloneContext&) { target = source; }
    static Json Write(const F& value, WriteContext&) { return Detail::ToJson(value); }
};

/// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static void Read(const DataNode& node, Quaternion& value, LoadContext&) { value = Euler(node.As<Vector3>()); }
    static void Copy(Quaternion& target, const Quaternion& source, CloneContext&) { target = source; }
    static Json Write(const Quaternion& value, WriteContext&) { return Detail::ToJson(value); }
};

/// A moment in UTC: a date value, or its ISO 8601 text as JSON text spells it.
template <>
struct FieldTraits<UtcTime> {
    static void Read(const DataNode& node, UtcTime& value, LoadContext&);
    static void Copy(UtcTime& target, const UtcTime& source, CloneContext&) { target = source; }
    static Json Write(const UtcTime& value, WriteContext&) { return Json(value); }
};

template <DescribedRecord R>
struct FieldTraits<R> {
    static void Read(const DataNode& node, R& value, LoadContext& context) {
        Detail::ReadRecord(TypeOf<R>(), &value, node, context);
    }
    static void Copy(R& target, const R& source, CloneContext& context) {
        Detail::CopyRecord(TypeOf<R>(), &target, &source, context);
    }
    static Json Write(const R& value, WriteContext& context) {
        return Detail::WriteRecord(TypeOf<R>(), &value, context);
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static void Read(const DataNode& node, std::vector<E>& value, LoadContext& context) {
        const std::vector<DataNode> items = node.GetItems();
        value.clear();
        value.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            FieldTraits<E>::Read(items[i], value[i], context);
        }
    }
    static void Copy(std::vector<E>& target, const std::vector<E>& source, CloneContext& context) {
        target.clear();
        target.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            FieldTraits<E>::Copy(target[i], source[i], context);
        }
    }
    static Json Write(const std::vector<E>& value, WriteContext& context) {
        Json array = Json::Array();
        for (const E& item : value) {
            array.PushBack(FieldTraits<E>::Write(item, context));
        }
        return array;
    }
};

/// A dictionary from names to values, in the order of its members: a JSON object.
template <class V>
struct FieldTraits<std::vector<std::pair<std::string, V>>> {
    static void Read(const DataNode& node, std::vector<std::pair<std::string, V>>& value, LoadContext& context) {
        const std::vector<std::pair<std::string_view, DataNode>> members = node.GetMembers();
        value.clear();
        value.resize(members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            value[i].first = std::string(members[i].first);
            FieldTraits<V>::Read(members[i].second, value[i].second, context);
        }
    }
    static void Copy(std::vector<std::pair<std::string, V>>& target,
                     const std::vector<std::pair<std::string, V>>& source, CloneContext& context) {
        target.clear();
        target.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            target[i].first = source[i].first;
            FieldTraits<V>::Copy(target[i].second, source[i].second, context);
        }
    }
    static Json Write(const std::vector<std::pair<std::string, V>>& value, WriteContext& context) {
        Json object = Json::Object();
        for (const auto& [name, item] : value) {
            object.Set(name, FieldTraits<V>::Write(item, context));
        }
        return object;
    }
};

template <class E>
struct FieldTraits<std::optional<E>> {
    static void Read(const DataNode& node, std::optional<E>& value, LoadContext& context) {
        if (node.GetJson().IsNull()) {
            value.reset();
        } else {
            FieldTraits<E>::Read(node, value.emplace(), context);
        }
    }
    static void Copy(std::optional<E>& target, const std::optional<E>& source, CloneContext& context) {
        if (source) {
            FieldTraits<E>::Copy(target.emplace(), *source, context);
        } else {
            target.reset();
        }
    }
    static Json Write(const std::optional<E>& value, WriteContext& context) {
        return value ? FieldTraits<E>::Write(*value, context) : Json();
    }
};

namespace Detail {
/// The first component of `object` that passes `test`, or null.
Component* FindComponentOn(Object& object, bool (*test)(Component&));
[[noreturn]] void ThrowReferenceMismatch(const DataNode& node, std::string_view type);

/// The object or component of type T that a reference target offers, or null.
template <class T>
T* PickTarget(const ReferenceTarget& target) {
    if constexpr (std::is_same_v<T, Object>) {
        return target.object;
    } else {
        Component* component = target.component;
        if (component == nullptr && target.object != nullptr) {
            component = FindComponentOn(*target.object, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
        }
        return dynamic_cast<T*>(component);
    }
}
}  // namespace Detail

/// A reference written as "#id": the object or component with that id in the same file ("#a/b" looks inside the
/// template instance with id a). Referring to an object gives its first component of the field's type.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(const DataNode& node, Ref<T>& value, LoadContext& context) {
        if (node.GetJson().IsNull()) {
            value.Reset();
            return;
        }
        T* found = Detail::PickTarget<T>(context.FindReference(node));
        if (found == nullptr) {
            Detail::ThrowReferenceMismatch(node, TypeName<T>());
        }
        value = Ref<T>(found);
    }
    static void Copy(Ref<T>& target, const Ref<T>& source, CloneContext& context) { target = context.Remap(source); }
    static Json Write(const Ref<T>& value, WriteContext& context) {
        const T* target = value.Get();
        if (target == nullptr) {
            return Json();
        }
        if constexpr (std::derived_from<T, Referable>) {
            return Json(context.Describe(target));
        } else {
            return Json(context.Describe(dynamic_cast<const Referable*>(target)));
        }
    }
};

}  // namespace Engine
