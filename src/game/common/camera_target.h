#pragma once

namespace Engine {
class Transform;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// What the level's cameras may frame: an enemy or a level object while it is worth looking at.
class ICameraTarget {
public:
    virtual ~ICameraTarget() = default;

    virtual bool IsActive() const = 0;
    /// The transform the camera looks at.
    virtual Engine::Transform& GetViewTarget() = 0;
};

}  // namespace Kestrova::Vortane::Game
