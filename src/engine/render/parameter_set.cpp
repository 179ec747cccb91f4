/*
 * Keeps shader inputs in a flat list searched front to back by name, and converts them to and from
 * JSON. The typed getters go through Find and give nothing when the name is absent or holds
 * another type. Clear and Set both raise the version, so comparing versions shows that the values
 * may have changed.
 */
#include "engine/render/parameter_set.h"

#include "engine/render/render_assets.h"
#include "engine/render/texture.h"

namespace Engine {

// The pointer leads into the list, so a Clear or a Set of a new name can invalidate it.
const ParameterSet::Value* ParameterSet::Find(std::string_view name) const {
    for (const auto& [key, value] : values) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

std::optional<float> ParameterSet::FindFloat(std::string_view name) const {
    const Value* value = Find(name);
    if (const float* number = value != nullptr ? std::get_if<float>(value) : nullptr) {
        return *number;
    }
    return std::nullopt;
}

std::optional<Vector4> ParameterSet::FindVector(std::string_view name) const {
    const Value* value = Find(name);
    if (const Vector4* vector = value != nullptr ? std::get_if<Vector4>(value) : nullptr) {
        return *vector;
    }
    return std::nullopt;
}

// Colours are stored as plain vectors, so a value set as a vector also reads as a colour.
std::optional<Color> ParameterSet::FindColor(std::string_view name) const {
    const std::optional<Vector4> vector = FindVector(name);
    return vector ? std::optional<Color>(Color(*vector)) : std::nullopt;
}

// Also null when a null texture was set under the name; Has is still true then.
std::shared_ptr<const Texture> ParameterSet::FindTexture(std::string_view name) const {
    const Value* value = Find(name);
    if (const auto* texture = value != nullptr ? std::get_if<std::shared_ptr<const Texture>>(value) : nullptr) {
        return *texture;
    }
    return nullptr;
}

void ParameterSet::Clear() {
    values.clear();
    ++version;
}

// Counts up even when the new value equals the old. An existing name keeps its place, which
// matters because operator== compares the lists in order: the same pairs first set in another
// order are unequal.
void ParameterSet::Set(std::string_view name, Value value) {
    ++version;
    for (auto& [key, existing] : values) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    values.emplace_back(std::string(name), std::move(value));
}

void FieldTraits<ParameterSet>::Read(const DataNode& node, ParameterSet& value, LoadContext&) {
    value.Clear();
    for (const auto& [name, member] : node.GetMembers()) {
        const Json& json = member.GetJson();
        if (json.IsNumber()) {
            value.SetFloat(name, member.As<float>());
        } else if (json.IsArray()) {
            value.SetVector(name, member.As<Vector4>());
        } else if (json.IsString() && json.GetString().starts_with('#')) {
            // The '#' test must come before the texture branch, which takes all remaining text.
            value.SetColor(name, member.As<Color>());
        } else if (json.IsString()) {
            value.SetTexture(name, RenderAssets::Current().LoadTexture(member));
        } else {
            member.Fail("Expected a number, a colour, four numbers or a texture's path, but found {0}.",
                        DescribeType(json));
        }
    }
}

Json FieldTraits<ParameterSet>::Write(const ParameterSet& value, WriteContext&) {
    Json object = Json::Object();
    for (const auto& [name, entry] : value.GetValues()) {
        if (const float* number = std::get_if<float>(&entry)) {
            object.Set(name, Json(*number));
        } else if (const Vector4* vector = std::get_if<Vector4>(&entry)) {
            // A value set as a colour is written as four numbers too, since only the vector is
            // kept.
            object.Set(name, Json(Json::Items{Json(vector->x), Json(vector->y), Json(vector->z), Json(vector->w)}));
        } else if (const auto& texture = std::get<std::shared_ptr<const Texture>>(entry)) {
            // Null textures fail the test above and are left out of the object.
            object.Set(name, Json(texture->GetName()));
        }
    }
    return object;
}

}  // namespace Engine
