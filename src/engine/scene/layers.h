#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/field_traits.h"

namespace Engine {

/// The names of the 32 layers of objects, by index. The application makes one from its content at start-up and
/// keeps it while it runs; index 0 is always "Default", and an index without a name is unused.
class Layers {
public:
    static constexpr int count = 32;

    /// Names by index; throws Error for more than 32, a name used twice, or index 0 named other than "Default".
    explicit Layers(const std::vector<std::string>& names);
    Layers(const Layers&) = delete;
    Layers& operator=(const Layers&) = delete;
    ~Layers();

    /// The table of the running application, or one that names only "Default" when there is none.
    static const Layers& Current();

    /// Empty for an unused index or one outside 0 to 31.
    std::string_view GetName(int layer) const;
    /// The index of a name, if some layer has it.
    std::optional<int> Find(std::string_view name) const;
    /// The names in use, in index order, for messages.
    std::vector<std::string> GetUsedNames() const;

    /// A layer from data: a name or an index from 0 to 31.
    int Read(const DataNode& node) const;

private:
    Layers(const std::vector<std::string>& names, bool makeCurrent);

    std::array<std::string, count> names;
    const Layers* previous = nullptr;
};

/// A set of layers, one bit per index. A mask that nobody set is empty and so matches nothing.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFU}; }
    static constexpr LayerMask Nothing() { return {}; }
    /// Throws Error outside 0 to 31.
    static LayerMask Of(int layer);

    bool Contains(int layer) const { return layer >= 0 && layer < Layers::count && (bits & (1U << layer)) != 0; }
    bool IsEmpty() const { return bits == 0; }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return {a.bits & b.bits}; }
    friend constexpr LayerMask operator~(LayerMask a) { return {~a.bits}; }
    LayerMask& operator|=(LayerMask other) {
        bits |= other.bits;
        return *this;
    }
    LayerMask& operator&=(LayerMask other) {
        bits &= other.bits;
        return *this;
    }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

/// Data names the layers (["Enemy", "Ground"]), says "Everything" or "Nothing", or gives the bits as a number.
/// Dumps write the names, or the number where a set bit has no name.
template <>
struct FieldTraits<LayerMask> {
    static void Read(const DataNode& node, LayerMask& value, LoadContext& context);
    static void Copy(LayerMask& target, const LayerMask& source, CloneContext&) { target = source; }
    static Json Write(const LayerMask& value, WriteContext& context);
};

}  // namespace Engine
