/*
 * Evaluates a curve through timed keys and converts it from and to data. Both ways of building one
 * from keys enforce strictly increasing times, and Evaluate relies on that for its search and its
 * division.
 */
#include "engine/scene/curve.h"

#include "engine/core/errors.h"

namespace Engine {

// The negated comparison refuses equal times and also NaN, which compares false with everything.
// No keys or a single key pass without a comparison.
Curve::Curve(std::vector<Key> curveKeys) : keys(std::move(curveKeys)) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (!(keys[i].time > keys[i - 1].time)) {
            throw Error(
                Format("The keys of a curve must follow each other in time, but key {0} at {1} comes after "
                       "one at {2}.",
                       i, keys[i].time, keys[i - 1].time));
        }
    }
}

// With both slopes at 1 over a span of 1, the cubic's terms cancel down to s itself, hence a
// straight line.
Curve Curve::Linear() {
    return Curve({{0.0F, 0.0F, 1.0F, 1.0F}, {1.0F, 1.0F, 1.0F, 1.0F}});
}

// Zero slopes leave only 3s² - 2s³, so a time of 0.25 gives 0.1875 - 0.03125 = 0.15625.
Curve Curve::EaseInOut() {
    return Curve({{0.0F, 0.0F, 0.0F, 0.0F}, {1.0F, 1.0F, 0.0F, 0.0F}});
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0F;
    }
    // Written as a negation so that a NaN time also ends here instead of reaching the search.
    if (!(time > keys.front().time)) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key later than `time`. The two checks above ensure that it exists and has a
    // predecessor. With keys at 0, 1 and 3, a time of 1 picks the pair 1 and 3, and s = 0 gives
    // exactly the value of the key at 1.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0F * s3 - 3.0F * s2 + 1.0F;
    const float h10 = s3 - 2.0F * s2 + s;
    const float h01 = -2.0F * s3 + 3.0F * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, so they are scaled by the span. From
    // (0, 0) to (2, 2) with slopes of 1, time 1 gives 0.25 + 1 - 0.25 = 1.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void FieldTraits<Curve>::Read(const DataNode& node, Curve& value, LoadContext&) {
    const Json& json = node.GetJson();
    if (json.IsString()) {
        if (json.GetString() == "linear") {
            value = Curve::Linear();
        } else if (json.GetString() == "easeInOut") {
            value = Curve::EaseInOut();
        } else {
            node.Fail("Expected \"linear\", \"easeInOut\" or a list of keys, but found \"{0}\".", json.GetString());
        }
        return;
    }
    if (!json.IsArray() && !json.IsNull()) {
        node.Fail("Expected a list of keys such as [[0, 0], [1, 1]], \"linear\" or \"easeInOut\", but found {0}.",
                  DescribeType(json));
    }
    std::vector<Curve::Key> keys;
    for (const DataNode& item : node.GetItems()) {
        const std::vector<DataNode> numbers = item.GetItems();
        if (numbers.size() != 2 && numbers.size() != 4) {
            item.Fail("A key is [time, value] or [time, value, inTangent, outTangent], but this one has {0} numbers.",
                      numbers.size());
        }
        // Slopes that are not given stay 0, so [[0, 0], [1, 1]] reads as the easeInOut shape, not
        // as a straight line.
        Curve::Key& key = keys.emplace_back();
        key.time = numbers[0].As<float>();
        key.value = numbers[1].As<float>();
        if (numbers.size() == 4) {
            key.inTangent = numbers[2].As<float>();
            key.outTangent = numbers[3].As<float>();
        }
        // The constructor would refuse this too, but failing here points at the offending number
        // in the data. The new key is already in the list, so its predecessor is at size - 2.
        if (keys.size() > 1 && !(key.time > keys[keys.size() - 2].time)) {
            numbers[0].Fail("Keys must follow each other in time, but {0} does not come after {1}.", key.time,
                            keys[keys.size() - 2].time);
        }
    }
    value = Curve(std::move(keys));
}

// Slopes are left out only when both are 0, which is what reading fills in. Named shapes come out
// as their keys: linear as [[0, 0, 1, 1], [1, 1, 1, 1]].
Json FieldTraits<Curve>::Write(const Curve& value, WriteContext&) {
    Json keys = Json::Array();
    for (const Curve::Key& key : value.GetKeys()) {
        Json::Items numbers{Json(key.time), Json(key.value)};
        if (key.inTangent != 0.0F || key.outTangent != 0.0F) {
            numbers.emplace_back(key.inTangent);
            numbers.emplace_back(key.outTangent);
        }
        keys.PushBack(Json(std::move(numbers)));
    }
    return keys;
}

}  // namespace Engine
