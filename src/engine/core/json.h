#pragma once

#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

/// A moment in UTC to the millisecond, as saves store it.
using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// The current time in UTC, to the millisecond.
UtcTime UtcNow();
/// ISO 8601 in UTC with milliseconds: "2024-05-01T12:30:00.250Z".
std::string ToIsoText(UtcTime time);
/// Reads "YYYY-MM-DDTHH:MM:SS", optionally with a fraction of a second, followed by "Z" or an offset such as
/// "+02:00"; without either the time counts as UTC. Nothing for anything else.
std::optional<UtcTime> ParseIsoText(std::string_view text);

/// A JSON value. Objects keep their members in the order in which they were written or set. Beside the kinds of JSON
/// text it holds dates, which binary forms such as BSON store as such; as text a date is written in ISO 8601.
class Json {
public:
    enum class Type { Null, Bool, Integer, Floating, String, Array, Object, Date };

    using Items = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Members = std::vector<Member>;

    // Every constructor lies out of line: the variant within costs every source that copies a value a good part of
    // a second to compile otherwise.
    Json();
    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(const Json& other);
    Json& operator=(Json&& other) noexcept;
    ~Json();

    Json(std::nullptr_t);
    Json(bool value);
    /// Integers beyond the range of int64 become floating.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Json(T value) : Json(FromInteger(value)) {}
    /// Keeps the shortest decimal that reads back as the same float, so that 0.1F is written as 0.1.
    Json(float value);
    Json(double value);
    Json(const char* value);
    Json(std::string value);
    Json(std::string_view value);
    Json(Items items);
    Json(Members members);
    Json(UtcTime date);

    static Json Array();
    static Json Object();

    Type GetType() const;
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsNumber() const { return IsInteger() || GetType() == Type::Floating; }
    bool IsInteger() const { return GetType() == Type::Integer; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }
    bool IsDate() const { return GetType() == Type::Date; }

    // The getters throw Error for a value of another type.
    bool GetBool() const;
    std::int64_t GetInteger() const;
    /// Integers too.
    double GetNumber() const;
    const std::string& GetString() const;
    const Items& GetItems() const;
    Items& GetItems();
    const Members& GetMembers() const;
    Members& GetMembers();
    UtcTime GetDate() const;

    /// The member, or a shared null when it is absent or this is not an object.
    const Json& operator[](std::string_view key) const;
    /// The item, or a shared null when it is absent or this is not an array.
    const Json& operator[](std::size_t index) const;
    /// Null when absent or when this is not an object.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    /// Replaces the member in its place, or adds it at the end. A null becomes an object; anything else that is not
    /// an object throws Error.
    Json& Set(std::string_view key, Json member);
    /// False if there was no such member.
    bool Remove(std::string_view key);
    /// A null becomes an array; anything else that is not an array throws Error.
    Json& PushBack(Json item);
    /// Items of an array, members of an object, 0 for anything else.
    std::size_t Size() const;

    /// Numbers compare by value, so 1 equals 1.0. Objects compare member by member in order.
    bool operator==(const Json& other) const;

private:
    template <class T>
    static Json FromInteger(T value) {
        if constexpr (std::unsigned_integral<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (value > static_cast<T>(INT64_MAX)) {
                return static_cast<double>(value);
            }
        }
        return FromInt64(static_cast<std::int64_t>(value));
    }
    static Json FromInt64(std::int64_t value);

    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Items, Members, UtcTime> value;
};

/// Throws DataError(file, "", "line L, column C: what is wrong") for text that is not JSON. Where a key appears twice
/// in one object, the later value wins.
Json ParseJson(std::string_view text, std::string_view file);

/// Compact with an indent below 0, else one item per line. Floating numbers take the shortest form that reads back.
/// Throws Error for a text that is not UTF-8, and for a floating number that is infinite or not a number.
std::string ToJsonText(const Json& json, int indent = -1);

/// "nothing", "true or false", "a number", "a text", "a list", "an object", "a date": for messages.
std::string_view DescribeType(const Json& json);

}  // namespace Engine
