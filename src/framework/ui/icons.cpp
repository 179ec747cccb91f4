/*
 * Looks up the fallback icon among the loaded sets and builds the resource path that a set is
 * loaded from.
 */
#include "framework/ui/icons.h"

#include "engine/assets/resources.h"

namespace Kestrova::Vortane::Framework {

std::shared_ptr<const Engine::Texture> Icons::GetNullImage() const {
    const auto found = sets.find(typeid(DefaultIcons));
    // An unregistered set gives null here, where Get would throw; a set kept as none also ends as
    // null through the cast.
    const auto* defaults = found != sets.end() ? dynamic_cast<const DefaultIcons*>(found->second.get()) : nullptr;
    return defaults != nullptr ? defaults->nullIcon : nullptr;
}

std::shared_ptr<const Engine::Asset> Icons::LoadSet(std::string_view name) {
    return Engine::Resources::Load<Engine::Asset>(std::string("Ui/Icons/").append(name));
}

}  // namespace Kestrova::Vortane::Framework
