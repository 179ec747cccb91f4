/*
 * Reads typed values out of parsed JSON and turns each mismatch into an error that carries the
 * file and the path. Stepping into a member or an item makes a new node with a longer path over
 * the same Json and source. A null reads as an empty list or object, which lets optional parts be
 * absent, but the readers of single values, number lists and colours refuse it. Failures found
 * here pass through Fail or FailType and end in Throw.
 */
#include "engine/core/data.h"

#include <cmath>

#include "engine/core/errors.h"

namespace Engine {
namespace {

// Joins the names as "a, b, c" and adds no quotes of its own.
std::string Quoted(std::span<const std::string_view> names) {
    std::string list;
    for (const std::string_view name : names) {
        list += list.empty() ? "" : ", ";
        list += name;
    }
    return list;
}

}  // namespace

DataNode DataNode::operator[](std::string_view member) const {
    // A null passes, so a chain of lookups through an absent member does not fail until a value is
    // read at its end.
    if (!json->IsNull() && !json->IsObject()) {
        FailType("an object");
    }
    // At "layers[2]" the member "fm" gets the path "layers[2].fm"; at the root it is just "fm".
    return {(*json)[member], *source, path.empty() ? std::string(member) : path + "." + std::string(member)};
}

bool DataNode::Has(std::string_view member) const {
    return json->Find(member) != nullptr;
}

std::vector<DataNode> DataNode::GetItems() const {
    if (json->IsNull()) {
        return {};
    }
    if (!json->IsArray()) {
        FailType("a list");
    }
    std::vector<DataNode> items;
    items.reserve(json->Size());
    for (std::size_t i = 0; i < json->Size(); ++i) {
        // The third item of "layers" gets the path "layers[2]", counted from 0.
        items.emplace_back((*json)[i], *source, Format("{0}[{1}]", path, i));
    }
    return items;
}

std::vector<std::pair<std::string_view, DataNode>> DataNode::GetMembers() const {
    if (json->IsNull()) {
        return {};
    }
    if (!json->IsObject()) {
        FailType("an object");
    }
    std::vector<std::pair<std::string_view, DataNode>> members;
    members.reserve(json->Size());
    for (const auto& [key, value] : json->GetMembers()) {
        members.emplace_back(key, DataNode(value, *source, path.empty() ? key : path + "." + key));
    }
    return members;
}

std::int64_t DataNode::AsInteger(std::int64_t min, std::int64_t max) const {
    if (!json->IsNumber()) {
        FailType("a whole number");
    }
    const double number = json->GetNumber();
    // A number stored as a fraction still counts when it has no fractional part: 3.0 passes and
    // 3.5 does not. The limit of 9.0e18 lies below 2^63, about 9.22e18, so the cast on the next
    // line cannot overflow.
    const bool whole = json->IsInteger() || (std::trunc(number) == number && std::abs(number) < 9.0e18);
    // The 0 only avoids casting a number that does not fit; the test of whole below rejects it
    // even when 0 is within the range.
    const std::int64_t value = json->IsInteger() ? json->GetInteger() : static_cast<std::int64_t>(whole ? number : 0);
    if (!whole || value < min || value > max) {
        Fail("Expected a whole number from {0} to {1}, but found {2}.", min, max, ToJsonText(*json));
    }
    return value;
}

std::string DataNode::AsText() const {
    if (!json->IsString()) {
        FailType("a text");
    }
    return json->GetString();
}

void DataNode::AllowOnly(std::initializer_list<std::string_view> members) const {
    for (const auto& [key, member] : GetMembers()) {
        if (std::ranges::find(members, key) == members.end()) {
            // Fails on the member rather than on this node, so the path in the message leads to
            // the unknown key itself.
            member.Fail("\"{0}\" is not known here: use one of {1}.", key,
                        Quoted(std::span(members.begin(), members.size())));
        }
    }
}

void DataNode::Throw(std::string reason) const {
    // Kept apart from the Fail template, which only fills in the text, so that file and path are
    // added in one place.
    throw DataError(source->GetFile(), path, std::move(reason));
}

void DataNode::FailType(std::string_view expected) const {
    Fail("Expected {0}, but found {1}.", expected, DescribeType(*json));
}

bool DataNode::AsBool() const {
    if (!json->IsBool()) {
        FailType("true or false");
    }
    return json->GetBool();
}

double DataNode::AsNumber() const {
    if (!json->IsNumber()) {
        FailType("a number");
    }
    return json->GetNumber();
}

float DataNode::AsFloat() const {
    const double number = AsNumber();
    // Tested before the cast, because converting a double beyond the range of float is undefined.
    // 1e39 fails here, while 0.1 passes and merely loses precision.
    if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail("Expected a number that fits 32 bits, but found {0}.", number);
    }
    return static_cast<float>(number);
}

std::string_view DataNode::AsName(std::span<const std::string_view> names) const {
    if (!json->IsString()) {
        Fail("Expected one of {0}, but found {1}.", Quoted(names), DescribeType(*json));
    }
    // An exact match, so a different case counts as unknown.
    const auto name = std::ranges::find(names, json->GetString());
    if (name == names.end()) {
        Fail("Expected one of {0}, but found \"{1}\".", Quoted(names), json->GetString());
    }
    // The view comes from the caller's list and not from the JSON text, so it lives as long as the
    // names behind that list.
    return *name;
}

std::vector<float> DataNode::AsNumbers(std::size_t minCount, std::size_t maxCount) const {
    // A lambda, so the text is composed only when a check fails.
    const auto expected = [&] {
        return minCount == maxCount ? Format("a list of {0} numbers", minCount)
                                    : Format("a list of {0} to {1} numbers", minCount, maxCount);
    };
    // GetItems would take a null for an empty list, so the type is checked here first.
    if (!json->IsArray()) {
        FailType(expected());
    }
    if (json->Size() < minCount || json->Size() > maxCount) {
        Fail("Expected {0}, but found a list of {1}.", expected(), json->Size());
    }
    std::vector<float> numbers;
    // Each item reads itself, so a wrong entry is reported with its own index, such as "color[1]".
    for (const DataNode& item : GetItems()) {
        numbers.push_back(item.AsFloat());
    }
    return numbers;
}

Color DataNode::AsColor() const {
    if (json->IsString()) {
        if (const std::optional<Color> color = Color::FromHex(json->GetString())) {
            return *color;
        }
        Fail("Expected a colour such as \"#FF8800\" or \"#FF880080\", but found \"{0}\".", json->GetString());
    }
    if (!json->IsArray()) {
        FailType("a colour, as a list of 3 or 4 numbers or as \"#RRGGBB\"");
    }
    const std::vector<float> numbers = AsNumbers(3, 4);
    // Without a fourth number the colour is opaque: [1, 0.5, 0] gets an alpha of 1.
    return {numbers[0], numbers[1], numbers[2], numbers.size() == 4 ? numbers[3] : 1.0F};
}

}  // namespace Engine
