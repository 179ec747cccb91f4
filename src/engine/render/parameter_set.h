#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/field_traits.h"

namespace Engine {

class Texture;

/// Shader inputs by name: numbers, colours or vectors, and textures. A material holds one; a renderer holds one per
/// material slot to override the material's values without changing the material, which others share.
class ParameterSet {
public:
    using Value = std::variant<float, Vector4, std::shared_ptr<const Texture>>;

    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetColor(std::string_view name, Color value) { Set(name, value.ToVector4()); }
    void SetVector(std::string_view name, Vector4 value) { Set(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> value) { Set(name, std::move(value)); }

    std::optional<float> FindFloat(std::string_view name) const;
    std::optional<Vector4> FindVector(std::string_view name) const;
    std::optional<Color> FindColor(std::string_view name) const;
    /// Null when there is none.
    std::shared_ptr<const Texture> FindTexture(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const Value* Find(std::string_view name) const;

    bool IsEmpty() const { return values.empty(); }
    void Clear();
    /// Each name and its value, in the order in which they were first set.
    const std::vector<std::pair<std::string, Value>>& GetValues() const { return values; }
    /// Counts up on every change.
    std::uint64_t GetVersion() const { return version; }

    friend bool operator==(const ParameterSet& a, const ParameterSet& b) { return a.values == b.values; }

private:
    void Set(std::string_view name, Value value);

    std::vector<std::pair<std::string, Value>> values;
    std::uint64_t version = 0;
};

/// A renderer's overrides for one material slot.
using PropertyBlock = ParameterSet;

/// Data gives an object of names: a number is a float, "#RRGGBB" a colour, four numbers a vector, and any other text
/// the content path of a PNG texture, such as "Textures/Clay.png".
template <>
struct FieldTraits<ParameterSet> {
    static void Read(const DataNode& node, ParameterSet& value, LoadContext& context);
    static void Copy(ParameterSet& target, const ParameterSet& source, CloneContext&) { target = source; }
    static Json Write(const ParameterSet& value, WriteContext& context);
};

}  // namespace Engine
