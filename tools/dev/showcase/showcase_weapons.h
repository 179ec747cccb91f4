#pragma once

#include <memory>
#include <vector>

#include "engine/async/ref.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
class InputAction;
class InputActionSet;
}  // namespace Engine

namespace Kestrova::Vortane::Game {
class CharacterHandsView;
}  // namespace Kestrova::Vortane::Game

namespace Kestrova::Dev {

/// Fires the game's missile weapons from a pair of hands at the point of the world under each tap of the game's Tap
/// action, the next weapon of its list at each tap: the test scenes' stand-in for the hand states.
class ShowcaseWeapons final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ShowcaseWeapons>& type);

    ~ShowcaseWeapons() override;

private:
    void Start() override;
    void OnTap(const Engine::InputAction& tap);

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Vortane::Game::CharacterHandsView> hands;
    /// Weapon behaviours: exploding missile weapons or thunder missiles.
    std::vector<Engine::Ref<Engine::Component>> weapons;
    /// Metres that a tap over the sky reaches.
    float reach = 30.0F;

    std::shared_ptr<Engine::InputActionSet> actions;
    std::size_t next = 0;
};

}  // namespace Kestrova::Dev
