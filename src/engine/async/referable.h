#pragma once

#include <cstdint>

namespace Engine {

/// Something that a Ref can point at: objects, components and running coroutines. Each one takes a slot with a
/// generation, and the generation moves on when it is destroyed, so a Ref can tell that its target has gone.
class Referable {
public:
    Referable();
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable();

    std::uint32_t GetSlot() const { return slot; }
    std::uint32_t GetGeneration() const { return generation; }

    /// Whether the thing that had this slot and generation still lives. Main thread only.
    static bool IsAlive(std::uint32_t slot, std::uint32_t generation);

private:
    std::uint32_t slot;
    std::uint32_t generation;
};

}  // namespace Engine
