#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/text.h"

namespace Engine {

/// Where a data file came from, named in every message about it.
class DataSource {
public:
    explicit DataSource(std::string file) : file(std::move(file)) {}

    const std::string& GetFile() const { return file; }

private:
    std::string file;
};

/// A view of one value of a parsed file, with the path that leads to it, so that every fault names file and place.
/// The Json and the source must outlive it.
class DataNode {
public:
    DataNode(const Json& json, const DataSource& source, std::string path = {})
        : json(&json), source(&source), path(std::move(path)) {}

    /// A null node, still with its path, when the member is absent. Anything but an object or a null fails.
    DataNode operator[](std::string_view member) const;
    bool Has(std::string_view member) const;
    /// Empty for a null node; anything but an array fails.
    std::vector<DataNode> GetItems() const;
    /// Empty for a null node; anything but an object fails.
    std::vector<std::pair<std::string_view, DataNode>> GetMembers() const;

    const Json& GetJson() const { return *json; }
    /// Such as `layers[2].fm.ratio`; empty for the root.
    const std::string& GetPath() const { return path; }
    const DataSource& GetSource() const { return *source; }

    /// Reads bool, integers (range-checked), float, double, std::string, enumerations by name, Vector2, Vector3,
    /// Vector4 and Color (from a list of numbers, Color also from "#RRGGBB" or "#RRGGBBAA").
    template <class T>
    T As() const;
    /// A whole number within [min, max].
    std::int64_t AsInteger(std::int64_t min, std::int64_t max) const;
    std::string AsText() const;

    /// Fails on a member not in the list, naming it and the allowed ones. A null node passes.
    void AllowOnly(std::initializer_list<std::string_view> members) const;

    /// Throws DataError(file, path, the filled-in format).
    template <class... Args>
    [[noreturn]] void Fail(std::string_view format, const Args&... args) const {
        Throw(Format(format, args...));
    }

private:
    [[noreturn]] void Throw(std::string reason) const;
    [[noreturn]] void FailType(std::string_view expected) const;

    bool AsBool() const;
    double AsNumber() const;
    float AsFloat() const;
    std::string_view AsName(std::span<const std::string_view> names) const;
    std::vector<float> AsNumbers(std::size_t minCount, std::size_t maxCount) const;
    Color AsColor() const;

    const Json* json;
    const DataSource* source;
    std::string path;
};

template <class T>
T DataNode::As() const {
    if constexpr (std::same_as<T, bool>) {
        return AsBool();
    } else if constexpr (std::integral<T>) {
        constexpr auto max = static_cast<std::int64_t>(
            std::min<std::uint64_t>(std::numeric_limits<T>::max(), std::numeric_limits<std::int64_t>::max()));
        return static_cast<T>(AsInteger(static_cast<std::int64_t>(std::numeric_limits<T>::min()), max));
    } else if constexpr (std::same_as<T, float>) {
        return AsFloat();
    } else if constexpr (std::same_as<T, double>) {
        return AsNumber();
    } else if constexpr (std::same_as<T, std::string>) {
        return AsText();
    } else if constexpr (std::is_enum_v<T>) {
        const std::span<const T> values = EnumValues<T>();
        std::vector<std::string_view> names;
        names.reserve(values.size());
        for (const T value : values) {
            names.push_back(EnumName(value));
        }
        return *EnumFromName<T>(AsName(names));
    } else if constexpr (std::same_as<T, Vector2>) {
        const std::vector<float> numbers = AsNumbers(2, 2);
        return {numbers[0], numbers[1]};
    } else if constexpr (std::same_as<T, Vector3>) {
        const std::vector<float> numbers = AsNumbers(3, 3);
        return {numbers[0], numbers[1], numbers[2]};
    } else if constexpr (std::same_as<T, Vector4>) {
        const std::vector<float> numbers = AsNumbers(4, 4);
        return {numbers[0], numbers[1], numbers[2], numbers[3]};
    } else if constexpr (std::same_as<T, Color>) {
        return AsColor();
    } else {
        static_assert(std::is_enum_v<T>, "DataNode::As cannot read this type: read its parts instead.");
    }
}

}  // namespace Engine
