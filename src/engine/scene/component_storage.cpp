#include "engine/scene/component_storage.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace Engine {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool plainHeap = true;
#else
constexpr bool plainHeap = false;
#endif
#else
constexpr bool plainHeap = false;
#endif

/// Sizes are rounded up to this step; larger components come from the ordinary heap.
constexpr std::size_t step = 16;
constexpr std::size_t largest = 1024;
constexpr std::size_t blockSize = 64 * 1024;

struct FreePlace {
    FreePlace* next;
};

/// The blocks and free places of one size.
struct SizeClass {
    FreePlace* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

/// Templates may be built off the main thread, so the storage takes a lock; it is uncontended in practice.
struct Storage {
    std::mutex mutex;
    std::array<SizeClass, largest / step> classes;
    std::vector<std::unique_ptr<char[]>> blocks;
};

Storage& GetStorage() {
    // Never destroyed: components of static lifetime may go after everything else.
    static Storage* storage = new Storage();
    return *storage;
}

std::size_t ClassOf(std::size_t size) {
    return (size + step - 1) / step - 1;
}

}  // namespace

void* ComponentStorage::Allocate(std::size_t size) {
    if (plainHeap || size > largest || size == 0) {
        return ::operator new(size);
    }
    Storage& storage = GetStorage();
    const std::scoped_lock lock(storage.mutex);
    SizeClass& sizeClass = storage.classes[ClassOf(size)];
    if (FreePlace* place = sizeClass.free) {
        sizeClass.free = place->next;
        return place;
    }
    const std::size_t rounded = (ClassOf(size) + 1) * step;
    if (sizeClass.cursor == nullptr || sizeClass.cursor + rounded > sizeClass.end) {
        storage.blocks.push_back(std::make_unique<char[]>(blockSize));
        sizeClass.cursor = storage.blocks.back().get();
        sizeClass.end = sizeClass.cursor + blockSize;
    }
    void* place = sizeClass.cursor;
    sizeClass.cursor += rounded;
    return place;
}

void ComponentStorage::Free(void* place, std::size_t size) noexcept {
    if (place == nullptr) {
        return;
    }
    if (plainHeap || size > largest || size == 0) {
        ::operator delete(place);
        return;
    }
    Storage& storage = GetStorage();
    const std::scoped_lock lock(storage.mutex);
    SizeClass& sizeClass = storage.classes[ClassOf(size)];
    auto* freed = static_cast<FreePlace*>(place);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
}

}  // namespace Engine
