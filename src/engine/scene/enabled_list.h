#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

template <class T>
class EnabledList;

/// Where a component stands in an `EnabledList`: a member of each component that such a list holds.
class EnabledSlot {
public:
    bool IsListed() const { return index >= 0; }
    /// The place in the list, or -1 when not listed.
    std::int32_t GetIndex() const { return index; }

private:
    template <class T>
    friend class EnabledList;

    std::int32_t index = -1;
};

/// The enabled components of one kind, in the order in which they were enabled. A component adds itself when it is
/// enabled and leaves when it is disabled; the others keep their order, on which the users' ties fall back.
template <class T>
class EnabledList {
public:
    /// Adds `item` at the end, unless `slot` (its own) is listed already.
    void Add(T& item, EnabledSlot& slot) {
        if (!slot.IsListed()) {
            slot.index = static_cast<std::int32_t>(items.size());
            items.push_back(&item);
        }
    }

    /// Takes out the item of `slot`, if it is listed.
    void Remove(EnabledSlot& slot, EnabledSlot T::* slotOf) {
        if (slot.IsListed()) {
            const auto from = static_cast<std::size_t>(slot.index);
            items.erase(items.begin() + slot.index);
            for (std::size_t i = from; i < items.size(); ++i) {
                (items[i]->*slotOf).index = static_cast<std::int32_t>(i);
            }
            slot.index = -1;
        }
    }

    std::span<T* const> Get() const { return items; }

private:
    std::vector<T*> items;
};

}  // namespace Engine
