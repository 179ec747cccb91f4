/*
 * Turns JSON text into Json values and back, and holds the operations on those values and on the
 * ISO 8601 dates that they may carry. ParseJson lets the nlohmann parser send its events to
 * Builder, which keeps a stack of open containers and hands each finished one to its parent; a
 * failure leaves its details in the Builder, and ParseJson turns them into a DataError. ToJsonText
 * goes the other way and walks the tree recursively into one string. Find and operator[] tolerate
 * an absent member or a wrong type, while the typed getters throw.
 */
#include "engine/core/json.h"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

/// Deeper data is a mistake, and freeing it would take that much stack.
constexpr std::size_t deepestNesting = 1000;

// Static, so that the reference that operator[] returns for a miss stays valid after the call.
// Every miss shares this one object.
const Json& SharedNull() {
    static const Json null;
    return null;
}

// Names both types in the message: GetBool on an array says "Expected true or false" and "found a
// list".
[[noreturn]] void ThrowWrongType(const Json& json, std::string_view expected) {
    throw Error(Format("Expected {0} in the JSON value, but found {1}: check its type before reading it.", expected,
                       DescribeType(json)));
}

/// Where a key appears twice, keeps the first place and the last value.
void MergeDuplicates(Json::Members& members) {
    // Up to 16 members are compared pair by pair, at most 120 comparisons, which spares the common
    // small object without repeats the hash map below.
    constexpr std::size_t fewMembers = 16;
    if (members.size() <= fewMembers) {
        bool repeated = false;
        for (std::size_t i = 1; i < members.size() && !repeated; ++i) {
            for (std::size_t j = 0; j < i && !repeated; ++j) {
                repeated = members[i].first == members[j].first;
            }
        }
        if (!repeated) {
            return;
        }
    }
    // Compacts in place; kept is both the number of members kept and the next free slot. For keys
    // a, b, a, c the second a puts its value into slot 0, c moves from slot 3 to slot 2, and the
    // list shrinks to 3.
    std::unordered_map<std::string_view, std::size_t> places;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto [place, added] = places.try_emplace(members[i].first, kept);
        if (added) {
            // Until the first repeat is dropped, kept equals i, and the member must not be moved
            // onto itself.
            if (kept != i) {
                members[kept] = std::move(members[i]);
                // The map holds a view of the key, which has moved.
                places.erase(place);
                places.emplace(members[kept].first, kept);
            }
            ++kept;
        } else {
            members[place->second].second = std::move(members[i].second);
        }
    }
    members.resize(kept);
}

/// Builds a Json from the parser's events, keeping the order of the members.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Json result;
    std::string error;
    std::size_t errorPosition = 0;
    // Tells a stop by Open from a syntax error. The parser does not call parse_error when a
    // handler returns false, so error stays empty then.
    bool tooDeep = false;

    bool null() override { return Add(Json()); }
    bool boolean(bool value) override { return Add(Json(value)); }
    bool number_integer(std::int64_t value) override { return Add(Json(value)); }
    // The parser sends integers without a minus sign here. One above the int64 maximum, such as
    // 9223372036854775808, becomes a Floating in Json's constructor.
    bool number_unsigned(std::uint64_t value) override { return Add(Json(value)); }
    bool number_float(double value, const std::string&) override { return Add(Json(value)); }
    bool string(std::string& value) override { return Add(Json(std::move(value))); }
    // Only binary formats send this event, never JSON text; false would end the parse.
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool key(std::string& key) override {
        // The key waits in its object until the value is complete. When that value is a container,
        // the key stays here while the container is filled one level further up the stack.
        open.back().key = std::move(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& exception) override {
        errorPosition = position;
        error = exception.what();
        return false;
    }

private:
    struct Container {
        Json value;
        std::string key;
    };

    bool Add(Json value) {
        // With no container open, the value is the root of the document.
        if (open.empty()) {
            result = std::move(value);
        } else if (Container& container = open.back(); container.value.IsArray()) {
            container.value.GetItems().push_back(std::move(value));
        } else {
            container.value.GetMembers().emplace_back(std::move(container.key), std::move(value));
        }
        return true;
    }

    bool Open(Json container) {
        // The size is checked before the push, so 1000 nested containers pass and the 1001st stops
        // the parse. The limit also bounds the recursion of Write for parsed data.
        if (open.size() >= deepestNesting) {
            tooDeep = true;
            return false;
        }
        open.push_back({std::move(container), {}});
        return true;
    }

    bool Close() {
        // The container must leave the stack before Add runs, because Add puts the value into
        // whatever is on top, which then is the parent. Repeated keys are merged once here, when
        // all members are known, instead of searching at each key.
        Json value = std::move(open.back().value);
        open.pop_back();
        if (value.IsObject()) {
            MergeDuplicates(value.GetMembers());
        }
        return Add(std::move(value));
    }

    std::vector<Container> open;
};

/// The parser's message without its own prefix and position, as a sentence.
std::string Reason(std::string message) {
    if (const std::size_t bracket = message.find("] ");
        message.starts_with("[json.exception.") && bracket != std::string::npos) {
        message.erase(0, bracket + 2);
    }
    if (message.starts_with("parse error")) {
        if (const std::size_t colon = message.find(": "); colon != std::string::npos) {
            message.erase(0, colon + 2);
        }
    }
    if (!message.empty() && message.front() >= 'a' && message.front() <= 'z') {
        message.front() = static_cast<char>(message.front() - 'a' + 'A');
    }
    if (!message.ends_with('.')) {
        message += '.';
    }
    return message;
}

/// Line and column, from 1, of the last byte that the parser had read.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t position) {
    const std::size_t last = std::min(position == 0 ? 0 : position - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < last; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, last - lineStart + 1};
}

void WriteString(std::string& out, std::string_view text) {
    // The whole text is checked first, because the loop below copies bytes from 0x80 up unchanged
    // and relies on them being valid.
    if (!IsUtf8(text)) {
        throw Error("A JSON text must be UTF-8: convert the text before storing it.");
    }
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += fmt::format("\\u{:04x}", static_cast<int>(c));
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Appends one value and calls itself for nested ones. depth is the level of the container itself:
// its items are indented one level deeper, and its closing bracket returns to depth.
void Write(std::string& out, const Json& json, int indent, int depth) {
    const auto newLine = [&](int level) {
        // An indent of 0 still breaks the lines, only without spaces; a negative one keeps
        // everything on one line.
        if (indent >= 0) {
            out += '\n';
            out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(level), ' ');
        }
    };
    switch (json.GetType()) {
        case Json::Type::Null:
            out += "null";
            break;
        case Json::Type::Bool:
            out += json.GetBool() ? "true" : "false";
            break;
        case Json::Type::Integer:
            out += ToText(json.GetInteger());
            break;
        case Json::Type::Floating:
            if (!std::isfinite(json.GetNumber())) {
                throw Error(Format("JSON has no {0}: store a finite number instead.", json.GetNumber()));
            }
            out += ToText(json.GetNumber());
            break;
        case Json::Type::String:
            WriteString(out, json.GetString());
            break;
        case Json::Type::Array: {
            out += '[';
            const Json::Items& items = json.GetItems();
            for (std::size_t i = 0; i < items.size(); ++i) {
                out += i == 0 ? "" : ",";
                newLine(depth + 1);
                Write(out, items[i], indent, depth + 1);
            }
            // An empty array stays "[]" at any indent; the same holds for an empty object below.
            if (!items.empty()) {
                newLine(depth);
            }
            out += ']';
            break;
        }
        case Json::Type::Object: {
            out += '{';
            const Json::Members& members = json.GetMembers();
            for (std::size_t i = 0; i < members.size(); ++i) {
                out += i == 0 ? "" : ",";
                newLine(depth + 1);
                WriteString(out, members[i].first);
                out += indent >= 0 ? ": " : ":";
                Write(out, members[i].second, indent, depth + 1);
            }
            if (!members.empty()) {
                newLine(depth);
            }
            out += '}';
            break;
        }
        case Json::Type::Date:
            // JSON text has no date type, so parsing this text again gives a String. ParseIsoText
            // turns that back into a time.
            WriteString(out, ToIsoText(json.GetDate()));
            break;
    }
}

}  // namespace

// The system clock may tick in finer steps; the cast drops what is below a millisecond, which
// UtcTime cannot hold.
UtcTime UtcNow() {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

std::string ToIsoText(UtcTime time) {
    // floor rounds towards the past, so the time of day is never negative, even before 1970: one
    // millisecond before the epoch gives 1969-12-31 and 23:59:59.999.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss clock(time - day);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count(), clock.subseconds().count());
}

// Reads from left to right with one shared position, so the order of the calls below is the format
// itself. Failures in the fixed part are collected and checked together before any field is used.
std::optional<UtcTime> ParseIsoText(std::string_view text) {
    std::size_t at = 0;
    // Takes exactly count digits, or nothing when the text ends too early or another character is
    // in the way.
    const auto digits = [&](std::size_t count) -> std::optional<int> {
        if (at + count > text.size()) {
            return std::nullopt;
        }
        int number = 0;
        for (std::size_t i = 0; i < count; ++i, ++at) {
            if (text[at] < '0' || text[at] > '9') {
                return std::nullopt;
            }
            number = number * 10 + (text[at] - '0');
        }
        return number;
    };
    const auto expect = [&](char c) {
        if (at >= text.size()) {
            return false;
        }
        const bool matched = text[at] == c;
        ++at;
        return matched;
    };
    const std::optional<int> year = digits(4);
    const bool dash1 = expect('-');
    const std::optional<int> month = digits(2);
    const bool dash2 = expect('-');
    const std::optional<int> day = digits(2);
    const bool separator = at < text.size() && (text[at] == 'T' || text[at] == ' ');
    at += separator ? 1 : 0;
    const std::optional<int> hour = digits(2);
    const bool colon1 = expect(':');
    const std::optional<int> minute = digits(2);
    const bool colon2 = expect(':');
    const std::optional<int> second = digits(2);
    // The optionals are tested before they are dereferenced. A second of 60 is refused, so leap
    // seconds cannot be read.
    if (!year || !dash1 || !month || !dash2 || !day || !separator || !hour || !colon1 || !minute || !colon2 ||
        !second || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // Refuses dates that the calendar does not have, such as February 30 or month 13.
    if (!date.ok()) {
        return std::nullopt;
    }
    std::int64_t milliseconds = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        // The weight of the next digit in milliseconds: ".25" gives 2 * 100 + 5 * 10 = 250. After
        // three digits the weight is 0, so ".1239" is cut to 123 rather than rounded.
        std::int64_t scale = 100;
        const std::size_t first = at;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            milliseconds += (text[at] - '0') * scale;
            scale /= 10;
        }
        // A point without a digit after it is not a fraction.
        if (at == first) {
            return std::nullopt;
        }
    }
    std::chrono::minutes offset{0};
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at++] == '-' ? -1 : 1;
        const std::optional<int> hours = digits(2);
        const bool colon = expect(':');
        const std::optional<int> minutes = digits(2);
        if (!hours || !colon || !minutes) {
            return std::nullopt;
        }
        // The sign covers the minutes too: "-05:30" is -330 minutes.
        offset = std::chrono::minutes(sign * (*hours * 60 + *minutes));
    }
    // Anything left over, such as a space after the "Z", makes the whole text invalid.
    if (at != text.size()) {
        return std::nullopt;
    }
    // The offset says how far local time is ahead of UTC, so it is subtracted: 12:30 at "+02:00"
    // is 10:30 UTC.
    return UtcTime(std::chrono::sys_days(date)) + std::chrono::hours(*hour) + std::chrono::minutes(*minute) +
           std::chrono::seconds(*second) + std::chrono::milliseconds(milliseconds) - offset;
}

// Going through the text gives the double nearest to the short decimal. A plain cast of 0.1F would
// give 0.10000000149011612 and be written that way. Infinity and NaN keep the cast value.
Json::Json(float value) : value(static_cast<double>(value)) {
    if (std::isfinite(value)) {
        this->value = ParseDouble(ToText(value)).value_or(static_cast<double>(value));
    }
}

bool Json::GetBool() const {
    if (!IsBool()) {
        ThrowWrongType(*this, "true or false");
    }
    return std::get<bool>(value);
}

// Does not convert: a Floating throws here even when its value is whole, such as 2.0.
std::int64_t Json::GetInteger() const {
    if (!IsInteger()) {
        ThrowWrongType(*this, "a whole number");
    }
    return std::get<std::int64_t>(value);
}

// An Integer beyond 2^53 in size may be rounded, since a double cannot hold each of them exactly.
double Json::GetNumber() const {
    if (IsInteger()) {
        return static_cast<double>(std::get<std::int64_t>(value));
    }
    if (!IsNumber()) {
        ThrowWrongType(*this, "a number");
    }
    return std::get<double>(value);
}

const std::string& Json::GetString() const {
    if (!IsString()) {
        ThrowWrongType(*this, "a text");
    }
    return std::get<std::string>(value);
}

const Json::Items& Json::GetItems() const {
    if (!IsArray()) {
        ThrowWrongType(*this, "a list");
    }
    return std::get<Items>(value);
}

Json::Items& Json::GetItems() {
    if (!IsArray()) {
        ThrowWrongType(*this, "a list");
    }
    return std::get<Items>(value);
}

const Json::Members& Json::GetMembers() const {
    if (!IsObject()) {
        ThrowWrongType(*this, "an object");
    }
    return std::get<Members>(value);
}

// Members added through this reference are not checked against existing keys; Set does that.
Json::Members& Json::GetMembers() {
    if (!IsObject()) {
        ThrowWrongType(*this, "an object");
    }
    return std::get<Members>(value);
}

// Since a miss gives a null rather than an error, lookups can be chained: json["a"]["b"] is null
// when "a" is absent or is not an object.
const Json& Json::operator[](std::string_view key) const {
    const Json* member = Find(key);
    return member != nullptr ? *member : SharedNull();
}

const Json& Json::operator[](std::size_t index) const {
    const Items* items = std::get_if<Items>(&value);
    return items != nullptr && index < items->size() ? (*items)[index] : SharedNull();
}

const Json* Json::Find(std::string_view key) const {
    // Shares the search with the overload below, which changes nothing itself; the result becomes
    // const again on return.
    return const_cast<Json*>(this)->Find(key);
}

Json* Json::Find(std::string_view key) {
    Members* members = std::get_if<Members>(&value);
    if (members == nullptr) {
        return nullptr;
    }
    // A linear search in member order, so its cost grows with the object, and the first match
    // counts if a key is there twice.
    const auto member = std::ranges::find(*members, key, &Member::first);
    return member != members->end() ? &member->second : nullptr;
}

UtcTime Json::GetDate() const {
    if (!IsDate()) {
        ThrowWrongType(*this, "a date");
    }
    return std::get<UtcTime>(value);
}

// Find gives null for a value that is not an object, so such a value reaches GetMembers, which
// throws. The returned reference, like others into this object, holds only until a later addition
// makes the list reallocate.
Json& Json::Set(std::string_view key, Json member) {
    if (IsNull()) {
        value = Members();
    }
    if (Json* existing = Find(key)) {
        return *existing = std::move(member);
    }
    return GetMembers().emplace_back(std::string(key), std::move(member)).second;
}

// Removes every member with this key, should the list hold several, and keeps the order of the
// rest.
bool Json::Remove(std::string_view key) {
    Members* members = std::get_if<Members>(&value);
    return members != nullptr && std::erase_if(*members, [&](const Member& member) { return member.first == key; }) > 0;
}

// As with Set, adding an item may move the others, so references to earlier items do not outlast
// the call.
Json& Json::PushBack(Json item) {
    if (IsNull()) {
        value = Items();
    }
    return GetItems().emplace_back(std::move(item));
}

std::size_t Json::Size() const {
    if (const Items* items = std::get_if<Items>(&value)) {
        return items->size();
    }
    if (const Members* members = std::get_if<Members>(&value)) {
        return members->size();
    }
    return 0;
}

// Two Integers are compared exactly; a mixed pair goes through double. Other values are equal only
// if the variant holds the same alternative, and arrays and objects come back to this operator for
// each nested value.
bool Json::operator==(const Json& other) const {
    if (IsNumber() && other.IsNumber()) {
        if (IsInteger() && other.IsInteger()) {
            return GetInteger() == other.GetInteger();
        }
        return GetNumber() == other.GetNumber();
    }
    return value == other.value;
}

// A value that was moved from keeps its type: a moved String is still a String and not a null.
// Assign to it before using it again.
Json::Json() = default;
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json& Json::operator=(const Json& other) = default;
Json& Json::operator=(Json&& other) noexcept = default;
Json::~Json() = default;

// The first alternative of the variant is the null, so default initialization is enough.
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : value(value) {}
Json::Json(double value) : value(value) {}
// Without this overload a string literal would convert to bool. The pointer must not be null,
// because a std::string is built from it.
Json::Json(const char* value) : value(std::string(value)) {}
Json::Json(std::string value) : value(std::move(value)) {}
Json::Json(std::string_view value) : value(std::string(value)) {}
Json::Json(Items items) : value(std::move(items)) {}
Json::Json(Members members) : value(std::move(members)) {}
Json::Json(UtcTime date) : value(date) {}

Json Json::Array() {
    return Items();
}

Json Json::Object() {
    return Members();
}

// Assigns the variant directly. Building the result with Json(value) would pick the integer
// template, which calls this function again without end.
Json Json::FromInt64(std::int64_t value) {
    Json json;
    json.value = value;
    return json;
}

// The enumerators of Type must stay in the same order as the alternatives of the variant; a new
// kind has to be added at the same place in both.
Json::Type Json::GetType() const {
    return static_cast<Type>(value.index());
}

Json ParseJson(std::string_view text, std::string_view file) {
    Builder builder;
    // The parse is strict: text after the first complete value is an error as well.
    if (!nlohmann::json::sax_parse(text, &builder)) {
        // Must come first, since a stop for depth leaves neither a message nor a position to
        // report.
        if (builder.tooDeep) {
            throw DataError(std::string(file), "",
                            Format("Lists and objects nest deeper than {0} levels: flatten the data.", deepestNesting));
        }
        const auto [line, column] = LineAndColumn(text, builder.errorPosition);
        throw DataError(std::string(file), "",
                        Format("line {0}, column {1}: {2}", line, column, Reason(builder.error)));
    }
    // result is a member and not a local variable, so it would be copied without the move.
    return std::move(builder.result);
}

std::string ToJsonText(const Json& json, int indent) {
    std::string text;
    // If Write throws halfway, the partial text is dropped with this local string, and the caller
    // gets only the error.
    Write(text, json, indent, 0);
    return text;
}

// Integer and Floating share one description. Object leaves the switch, so that the function ends
// in a return for every path.
std::string_view DescribeType(const Json& json) {
    switch (json.GetType()) {
        case Json::Type::Null:
            return "nothing";
        case Json::Type::Bool:
            return "true or false";
        case Json::Type::Integer:
        case Json::Type::Floating:
            return "a number";
        case Json::Type::String:
            return "a text";
        case Json::Type::Array:
            return "a list";
        case Json::Type::Date:
            return "a date";
        case Json::Type::Object:
            break;
    }
    return "an object";
}

}  // namespace Engine
