#pragma once

#include "engine/async/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Kestrova::Vortane::Game {

/// Holds what an attack put into the scene (a launcher, an exploder, a locator) and destroys its object when the
/// attack's coroutine ends, whether it ran to its end or was cut off because its weapon went.
class ShotLease {
public:
    explicit ShotLease(Engine::Component& part) : held(&part) {}
    ShotLease(const ShotLease&) = delete;
    ShotLease& operator=(const ShotLease&) = delete;
    ~ShotLease() {
        if (held) {
            Engine::Destroy(held->GetObject());
        }
    }

private:
    Engine::Ref<Engine::Component> held;
};

}  // namespace Kestrova::Vortane::Game
