#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <typeindex>

#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/render/render_assets.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Framework {

/// A set of icons: its null icon stands in for an icon that is missing.
class DefaultIcons final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<DefaultIcons>& type) { type.Field("nullIcon", &DefaultIcons::nullIcon); }

    std::shared_ptr<const Engine::Texture> nullIcon;
};

/// The icon sets of the run by their type, each loaded from "Ui/Icons/" + the type's name.
class Icons {
public:
    /// Loads the set, replacing an earlier one; a missing asset is kept as none.
    template <std::derived_from<Engine::Asset> T>
    void Register() {
        sets[typeid(T)] = LoadSet(Engine::ShortTypeName(Engine::TypeName<T>()));
    }
    /// The set, or null when it was missing; an Error for a type never registered.
    template <std::derived_from<Engine::Asset> T>
    std::shared_ptr<const T> Get() const {
        const auto found = sets.find(typeid(T));
        if (found == sets.end()) {
            throw Engine::Error(Engine::Format("The icon set {0} is not registered: call Icons::Register first.",
                                               Engine::ShortTypeName(Engine::TypeName<T>())));
        }
        return std::dynamic_pointer_cast<const T>(found->second);
    }
    /// The null icon of the default set, or none.
    std::shared_ptr<const Engine::Texture> GetNullImage() const;

private:
    static std::shared_ptr<const Engine::Asset> LoadSet(std::string_view name);

    std::map<std::type_index, std::shared_ptr<const Engine::Asset>> sets;
};

}  // namespace Kestrova::Vortane::Framework
