#pragma once

#include <cstddef>

namespace Engine {

/// Where components live in memory. Components of one size sit side by side in large blocks, so that the world's walk
/// over the components of a frame reads memory in order instead of jumping between objects. Freed places are reused
/// by the next component of that size. Under the address sanitizer every component comes from the ordinary heap, so
/// that a use after destruction is still caught.
class ComponentStorage {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* place, std::size_t size) noexcept;
};

}  // namespace Engine
