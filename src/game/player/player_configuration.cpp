/*
 * Binds the player's base configuration to its JSON key, so that the configuration service knows
 * which property to fill.
 */
#include "game/player/player_configuration.h"

namespace Kestrova::Vortane::Game {

void PlayerConfigurationProvider::DescribeConfig(Services::ConfigurableBuilder<PlayerConfigurationProvider>& type) {
    type.JsonProperty("BaseConfiguration", &PlayerConfigurationProvider::BaseConfiguration,
                      {.Key = "player_parameters_base"});
}

}  // namespace Kestrova::Vortane::Game
