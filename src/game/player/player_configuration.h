#pragma once

#include "engine/scene/type_builder.h"
#include "services/configuration/configurable.h"

namespace Kestrova::Vortane::Game {

/// The player's tuning that every level starts from.
struct PlayerBaseConfiguration {
    static void Describe(Engine::TypeBuilder<PlayerBaseConfiguration>& type) {
        type.Field("MaxHealth", &PlayerBaseConfiguration::MaxHealth);
    }

    int MaxHealth = 0;
};

/// The player's configuration, filled from "player_parameters_base" at start-up.
class PlayerConfigurationProvider final {
public:
    static void DescribeConfig(Services::ConfigurableBuilder<PlayerConfigurationProvider>& type);

    PlayerBaseConfiguration BaseConfiguration;
};

}  // namespace Kestrova::Vortane::Game
