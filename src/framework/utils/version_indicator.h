#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Framework {

/// Shows the game's version on its object's text label as it is created, such as "v1.0.0"; without a label it does
/// nothing.
class VersionIndicator final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<VersionIndicator>& type) {
        type.Field("prefix", &VersionIndicator::prefix);
    }

    /// Put before the version.
    std::string prefix = "v";

private:
    void Created() override;
};

}  // namespace Kestrova::Vortane::Framework
