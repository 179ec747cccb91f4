#include "bench/counters.h"

#include <cstdlib>
#include <new>
#include <string_view>

#include "engine/core/json.h"

namespace {

std::atomic<std::uint64_t> allocations = 0;
std::atomic<std::uint64_t> jsonParses = 0;

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

// The replaced global allocation functions count every allocation of the program, the libraries' included.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

// The linker sends every call of the parser to the counted one, and the real one keeps its other name.
Engine::Json RealParseJson(std::string_view text, std::string_view file) __asm__(
    "__real__ZN6Engine9ParseJsonESt17basic_string_viewIcSt11char_traitsIcEES3_");
Engine::Json CountedParseJson(std::string_view text, std::string_view file) __asm__(
    "__wrap__ZN6Engine9ParseJsonESt17basic_string_viewIcSt11char_traitsIcEES3_");

Engine::Json CountedParseJson(std::string_view text, std::string_view file) {
    jsonParses.fetch_add(1, std::memory_order_relaxed);
    return RealParseJson(text, file);
}

namespace Bench {

std::uint64_t CountAllocations() {
    return allocations.load(std::memory_order_relaxed);
}

std::uint64_t CountJsonParses() {
    return jsonParses.load(std::memory_order_relaxed);
}

}  // namespace Bench
