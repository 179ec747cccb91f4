#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Kestrova::Vortane::Framework {

/// Shows the application's version on the label of its object, after a prefix.
class VersionIndicator final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<VersionIndicator>& type) {
        type.Field("prefix", &VersionIndicator::prefix);
    }

    std::string prefix = "v";

private:
    void Created() override;
};

}  // namespace Kestrova::Vortane::Framework
