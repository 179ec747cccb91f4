#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/core/text.h"

namespace Kestrova::Vortane::Framework {

/// A random choice among items.
template <class T>
class IProbabilityMap {
public:
    virtual ~IProbabilityMap() = default;
    virtual void Add(const T& item, std::int32_t weight) = 0;
    virtual void Add(const T& item) = 0;
    virtual void Remove(const T& item) = 0;
    virtual void Clear() = 0;
    virtual std::unique_ptr<IProbabilityMap<T>> Where(const std::function<bool(const T&)>& predicate) const = 0;
    virtual T Get() = 0;
};

/// Draws an item with a chance proportional to its weight: an item of weight w out of a total of W comes w times in
/// W; an item of weight 0 never does. The same item may be added more than once. The draws come from a source that
/// the caller owns, which several maps may share.
template <class T>
class WeightedMap final : public IProbabilityMap<T> {
public:
    using Entry = std::pair<T, std::int32_t>;

    explicit WeightedMap(Engine::Random& source) : random(&source) {}

    /// Weights are counts, 0 or more.
    void Add(const T& item, std::int32_t weight) override {
        tuples.emplace_back(item, weight);
        Recalculate();
    }
    void Add(const T& item) override { Add(item, 1); }
    /// Removes the last entry of the item; earlier ones stay.
    void Remove(const T& item) override {
        const auto last =
            std::find_if(tuples.rbegin(), tuples.rend(), [&item](const Entry& entry) { return entry.first == item; });
        if (last != tuples.rend()) {
            tuples.erase(std::next(last).base());
            Recalculate();
        }
    }
    void Clear() override {
        tuples.clear();
        Recalculate();
    }
    /// A new map over the same source with the entries whose item passes, in order; this one stays as it is.
    std::unique_ptr<IProbabilityMap<T>> Where(const std::function<bool(const T&)>& predicate) const override {
        auto kept = std::make_unique<WeightedMap<T>>(*random);
        for (const Entry& entry : tuples) {
            if (predicate(entry.first)) {
                kept->Add(entry.first, entry.second);
            }
        }
        return kept;
    }
    /// A weighted draw; the item type's default when there is nothing to draw. A negative total is an Error.
    T Get() override {
        if (ceil < 0) {
            throw Engine::Error(
                Engine::Format("The weights of a map add up to {0}: they must be counts of 0 or more.", ceil));
        }
        const std::int32_t r = random->Range(0, ceil) + 1;
        for (std::size_t i = 0; i < DrawnEntries(); ++i) {
            if (weights[i].first < r && r <= weights[i].second) {
                return tuples[i].first;
            }
        }
        return T{};
    }

    /// Whether a draw can give an item that `accept` takes: the item of a range that some draw reaches first, or the
    /// default when some draw reaches none. False when the total is negative, as Get then draws nothing.
    bool CanDraw(const std::function<bool(const T&)>& accept) const {
        if (ceil < 0) {
            return false;
        }
        // The draws that no earlier range has taken, as closed intervals; a total of 0 draws 1 alone.
        std::vector<std::pair<std::int64_t, std::int64_t>> untaken{{1, std::max<std::int64_t>(ceil, 1)}};
        for (std::size_t i = 0; i < DrawnEntries() && !untaken.empty(); ++i) {
            const std::int64_t low = std::int64_t{weights[i].first} + 1;
            const std::int64_t high = weights[i].second;
            if (low > high) {
                continue;
            }
            bool reached = false;
            std::vector<std::pair<std::int64_t, std::int64_t>> rest;
            for (const auto& [from, to] : untaken) {
                reached = reached || std::max(from, low) <= std::min(to, high);
                if (from < low) {
                    rest.emplace_back(from, std::min(to, low - 1));
                }
                if (to > high) {
                    rest.emplace_back(std::max(from, high + 1), to);
                }
            }
            if (reached && accept(tuples[i].first)) {
                return true;
            }
            untaken = std::move(rest);
        }
        return !untaken.empty() && accept(T{});
    }

    /// The entries themselves: a change made through them counts from the next change made through the map.
    std::vector<Entry>& GetTuples() { return tuples; }
    /// The total weight as of the last change.
    std::int32_t GetCeil() const { return ceil; }

    std::string ToString() const {
        std::string text = "WeightedMap :tuples=[";
        for (std::size_t i = 0; i < tuples.size(); ++i) {
            text += Engine::Format("{0}({1}, {2})", i == 0 ? "" : ", ", tuples[i].first, tuples[i].second);
        }
        return text + "]";
    }

private:
    /// The entries that have a range: entries taken out through GetTuples are not drawn before the next change.
    std::size_t DrawnEntries() const { return std::min(weights.size(), tuples.size()); }

    /// Every entry's range (lower, upper] of the draw; an empty list keeps the last total.
    void Recalculate() {
        weights.assign(tuples.size(), {});
        std::int32_t running = 0;
        for (std::size_t i = 0; i < tuples.size(); ++i) {
            ceil = running + tuples[i].second;
            weights[i] = {running, ceil};
            running = ceil;
        }
    }

    Engine::Random* random;
    std::int32_t ceil = 0;
    std::vector<Entry> tuples;
    std::vector<std::pair<std::int32_t, std::int32_t>> weights;
};

/// Draws from a map, skipping the items set aside.
template <class T>
class RandomPicker {
public:
    explicit RandomPicker(WeightedMap<T>& source) : map(&source) {}

    void Exclude(const T& item) { excluded.push_back(item); }
    void Reset() { excluded.clear(); }

    /// Draws until an item comes that is not excluded. Throws Error when no draw can give one, rather than drawing
    /// for ever.
    T Get() {
        T item = map->Get();
        if (!IsExcluded(item)) {
            return item;
        }
        if (!map->CanDraw([this](const T& candidate) { return !IsExcluded(candidate); })) {
            throw Engine::Error("Every item that the random picker can draw is excluded: reset it or exclude fewer.");
        }
        while (IsExcluded(item)) {
            item = map->Get();
        }
        return item;
    }

private:
    bool IsExcluded(const T& item) const { return std::find(excluded.begin(), excluded.end(), item) != excluded.end(); }

    WeightedMap<T>* map;
    std::vector<T> excluded;
};

}  // namespace Kestrova::Vortane::Framework
