/*
 * Keeps one table of generations, indexed by slot, by which a Ref tells a live target from a
 * destroyed one. Construction takes a slot; destruction raises its generation and frees it for
 * reuse.
 */
#include "engine/async/referable.h"

#include <vector>

namespace Engine {
namespace {

/// Generations start at 1, so that a Ref made of zeros never matches.
struct Slots {
    std::vector<std::uint32_t> generations{0};
    std::vector<std::uint32_t> free;
};

Slots& GetSlots() {
    static Slots slots;
    return slots;
}

}  // namespace

Referable::Referable() {
    Slots& slots = GetSlots();
    if (slots.free.empty()) {
        slot = static_cast<std::uint32_t>(slots.generations.size());
        slots.generations.push_back(1);
    } else {
        slot = slots.free.back();
        slots.free.pop_back();
    }
    generation = slots.generations[slot];
}

Referable::~Referable() {
    Slots& slots = GetSlots();
    // An object in slot 3 with generation 1 leaves 2 behind, so an old Ref holding 3 and 1 stays
    // dead even when the slot is reused.
    ++slots.generations[slot];
    slots.free.push_back(slot);
}

bool Referable::IsAlive(std::uint32_t slot, std::uint32_t generation) {
    const Slots& slots = GetSlots();
    return slot < slots.generations.size() && slots.generations[slot] == generation;
}

}  // namespace Engine
