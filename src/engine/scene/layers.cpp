/*
 * Keeps the table of layer names and converts layers and masks from and to data. The public
 * constructor makes its table the one that Current returns, and the destructor hands that place
 * back to the table it replaced, so nested tables must go in the reverse order of their making.
 * Masks hold only bits; names are looked up in the current table when a mask is read or written.
 */
#include "engine/scene/layers.h"

#include "engine/core/errors.h"

namespace Engine {
namespace {

const Layers* current = nullptr;

}  // namespace

Layers::Layers(const std::vector<std::string>& layerNames) : Layers(layerNames, true) {}

Layers::Layers(const std::vector<std::string>& layerNames, bool makeCurrent) {
    if (layerNames.size() > count) {
        throw Error(Format("{0} layer names were given, but there are only {1} layers.", layerNames.size(), count));
    }
    if (!layerNames.empty() && !layerNames[0].empty() && layerNames[0] != "Default") {
        throw Error(Format("Layer 0 is \"Default\", so it cannot be named \"{0}\".", layerNames[0]));
    }
    names[0] = "Default";
    for (std::size_t i = 1; i < layerNames.size(); ++i) {
        // Only names before index i are filled in yet, so a repeat is caught at its second place:
        // "", "Enemy", "Enemy" throws at i = 2. "Default" at a later index also throws, as
        // names[0] is set first.
        if (!layerNames[i].empty() && Find(layerNames[i])) {
            throw Error(Format("The layer name \"{0}\" is used twice; each layer needs its own.", layerNames[i]));
        }
        names[i] = layerNames[i];
    }
    // Comes after the checks, so a constructor that throws never leaves `current` pointing at a
    // table that was not finished.
    if (makeCurrent) {
        previous = current;
        current = this;
    }
}

Layers::~Layers() {
    if (current == this) {
        current = previous;
    }
}

const Layers& Layers::Current() {
    // Passes false so that the fallback does not register itself as current.
    static const Layers fallback({"Default"}, false);
    return current != nullptr ? *current : fallback;
}

std::string_view Layers::GetName(int layer) const {
    return layer >= 0 && layer < count ? std::string_view(names[static_cast<std::size_t>(layer)]) : std::string_view();
}

std::optional<int> Layers::Find(std::string_view name) const {
    for (int i = 0; i < count; ++i) {
        // An empty name matches nothing; otherwise it would find the first unused layer.
        if (!name.empty() && names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::vector<std::string> Layers::GetUsedNames() const {
    std::vector<std::string> used;
    for (const std::string& name : names) {
        if (!name.empty()) {
            used.push_back(name);
        }
    }
    return used;
}

int Layers::Read(const DataNode& node) const {
    if (node.GetJson().IsNumber()) {
        return static_cast<int>(node.AsInteger(0, count - 1));
    }
    const std::string name = node.AsText();
    const std::optional<int> layer = Find(name);
    if (!layer) {
        node.Fail("There is no layer \"{0}\"; the layers are {1}.", name, Join(GetUsedNames(), ", "));
    }
    return *layer;
}

LayerMask LayerMask::Of(int layer) {
    if (layer < 0 || layer >= Layers::count) {
        throw Error(Format("Layer {0} is outside 0 to 31.", layer));
    }
    // The unsigned 1 keeps the shift for layer 31 clear of the sign bit. Layer 3 gives 8.
    return {1U << layer};
}

void FieldTraits<LayerMask>::Read(const DataNode& node, LayerMask& value, LoadContext&) {
    const Json& json = node.GetJson();
    if (json.IsNumber()) {
        // -1 is a common way to write every bit.
        value.bits = static_cast<std::uint32_t>(node.AsInteger(-1, 0xFFFFFFFFLL));
    } else if (json.IsString() && json.GetString() == "Everything") {
        value = LayerMask::Everything();
    } else if (json.IsString() && json.GetString() == "Nothing") {
        value = LayerMask::Nothing();
    } else if (json.IsArray() || json.IsNull()) {
        // The list replaces what the field held instead of adding to it.
        value = {};
        const Layers& layers = Layers::Current();
        for (const DataNode& item : node.GetItems()) {
            value |= LayerMask::Of(layers.Read(item));
        }
    } else {
        node.Fail("Expected a list of layer names, \"Everything\", \"Nothing\" or a number, but found {0}.",
                  DescribeType(json));
    }
}

Json FieldTraits<LayerMask>::Write(const LayerMask& value, WriteContext&) {
    // Without this test, a full mask would be written as 4294967295 whenever some layer has no
    // name.
    if (value == LayerMask::Everything()) {
        return "Everything";
    }
    const Layers& layers = Layers::Current();
    Json names = Json::Array();
    for (int layer = 0; layer < Layers::count; ++layer) {
        if (value.Contains(layer)) {
            const std::string_view name = layers.GetName(layer);
            if (name.empty()) {
                // The names gathered so far are dropped and the whole mask becomes a number, so no
                // bit is lost. With only "Default" named, layers 0 and 3 give 9.
                return Json(static_cast<std::int64_t>(value.bits));
            }
            names.PushBack(Json(name));
        }
    }
    return names;
}

}  // namespace Engine
