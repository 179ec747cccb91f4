/*
 * Picks and evaluates the values that particles take at birth and over their lives, and converts
 * them from and to JSON. The writers give the forms that the readers accept, with a constant range
 * shortened to a single value. A gradient's keys rise strictly in time from construction on, and
 * evaluation relies on that for both its search and its division.
 */
#include "engine/particles/particle_values.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

Json ColorJson(Color color) {
    return Json(Json::Items{Json(color.r), Json(color.g), Json(color.b), Json(color.a)});
}

/// A list whose first item is itself a colour, as opposed to a colour spelled as numbers.
bool IsListOfColors(const Json& json) {
    // The first item decides: ["#FF0000", "#0000FF"] is a pair, while [1, 0, 0, 1] is one colour.
    // The size is tested first, so an empty list is not indexed.
    return json.IsArray() && json.GetItems().size() == 2 && (json[0].IsString() || json[0].IsArray());
}

}  // namespace

float ValueRange::Pick(Random& random) const {
    // A constant draws nothing from the random source, so turning a range into a constant shifts
    // the picks that follow.
    return min == max ? min : random.Range(min, max);
}

Color ColorRange::Pick(Random& random) const {
    // One random value mixes all the channels, so the result lies on the line between the two
    // colours.
    return min == max ? min : Lerp(min, max, random.Value());
}

ColorGradient::ColorGradient(std::vector<Key> gradientKeys) : keys(std::move(gradientKeys)) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Written as a negation so that a time that is not a number is refused as well as an equal
        // or earlier one.
        if (!(keys[i].time > keys[i - 1].time)) {
            throw Error(
                Format("The keys of a gradient must follow each other in time, but key {0} at {1} comes "
                       "after one at {2}.",
                       i, keys[i].time, keys[i - 1].time));
        }
    }
}

Color ColorGradient::Evaluate(float time) const {
    if (keys.empty()) {
        return Color::White();
    }
    // The negation also sends a time that is not a number to the first colour, before the search.
    if (!(time > keys.front().time)) {
        return keys.front().color;
    }
    if (time >= keys.back().time) {
        return keys.back().color;
    }
    // Finds the first key later than the time; the returns above guarantee one on each side. With
    // keys at 0, 0.5 and 1, a time of 0.75 mixes the last two half and half.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    const Key& a = *(next - 1);
    return Lerp(a.color, next->color, (time - a.time) / (next->time - a.time));
}

void FieldTraits<ValueRange>::Read(const DataNode& node, ValueRange& value, LoadContext&) {
    if (!node.GetJson().IsArray()) {
        value = ValueRange(node.As<float>());
        return;
    }
    const std::vector<DataNode> ends = node.GetItems();
    if (ends.size() != 2) {
        node.Fail("Expected a number or [min, max], but found a list of {0}.", ends.size());
    }
    value = ValueRange(ends[0].As<float>(), ends[1].As<float>());
}

Json FieldTraits<ValueRange>::Write(const ValueRange& value, WriteContext&) {
    if (value.min == value.max) {
        return Json(value.min);
    }
    return Json(Json::Items{Json(value.min), Json(value.max)});
}

void FieldTraits<ColorRange>::Read(const DataNode& node, ColorRange& value, LoadContext&) {
    if (!IsListOfColors(node.GetJson())) {
        value = ColorRange(node.As<Color>());
        return;
    }
    const std::vector<DataNode> ends = node.GetItems();
    value = ColorRange(ends[0].As<Color>(), ends[1].As<Color>());
}

Json FieldTraits<ColorRange>::Write(const ColorRange& value, WriteContext&) {
    if (value.min == value.max) {
        return ColorJson(value.min);
    }
    return Json(Json::Items{ColorJson(value.min), ColorJson(value.max)});
}

void FieldTraits<ColorGradient>::Read(const DataNode& node, ColorGradient& value, LoadContext&) {
    std::vector<ColorGradient::Key> keys;
    for (const DataNode& item : node.GetItems()) {
        const std::vector<DataNode> parts = item.GetItems();
        if (parts.size() != 2) {
            item.Fail("A key is [time, colour], but this one has {0} items.", parts.size());
        }
        const float time = parts[0].As<float>();
        // The constructor makes the same check, but here the failure is reported on the item that
        // caused it.
        if (!keys.empty() && !(time > keys.back().time)) {
            item.Fail("The keys must follow each other in time, but this one at {0} comes after one at {1}.", time,
                      keys.back().time);
        }
        keys.push_back({time, parts[1].As<Color>()});
    }
    value = ColorGradient(std::move(keys));
}

Json FieldTraits<ColorGradient>::Write(const ColorGradient& value, WriteContext&) {
    // A gradient without keys is written as an empty list, which reads back as one without keys.
    Json keys = Json::Array();
    for (const ColorGradient::Key& key : value.GetKeys()) {
        keys.PushBack(Json(Json::Items{Json(key.time), ColorJson(key.color)}));
    }
    return keys;
}

}  // namespace Engine
