#pragma once

#include <optional>
#include <string>

#include "engine/assets/pool.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace Engine {

/// A tween authored in data, so that templates can carry tweens: what it animates, the end value and the timing.
/// It plays by itself when the component starts, or when asked by name or by id. Its tween stays once finished, so
/// that Restart and Rewind replay the same motion, and it ends quietly with the component. Spawned from the pool it
/// plays afresh from where the spawn placed it, and a despawn ends it where it is.
class TweenAnimation final : public Component, public IPooled {
public:
    enum class Property : std::uint8_t {
        Position,
        LocalPosition,
        /// To Euler angles, the shortest way.
        Rotation,
        LocalRotation,
        /// By Euler angles about the object's own axes, where 360 is a whole turn.
        Turn,
        Scale,
        PunchPosition,
        PunchScale,
        PunchRotation,
    };

    static void Describe(TypeBuilder<TweenAnimation>& type);

    /// Starts the tween, or resumes it when paused; a finished one plays again only through Restart.
    void Play();
    /// Plays every animation on this object with this id.
    void PlayById(const std::string& animationId);
    /// Back to the start values and playing; starts the tween when there is none.
    void Restart();
    void Rewind();
    void Kill();
    /// The tween, to await or steer; empty before the first play.
    Tween GetTween() const { return tween; }

    Property animates = Property::Position;
    /// Empty animates this object's own transform.
    Ref<Transform> target;
    /// A position or a scale; Euler angles in degrees for rotations; the offset of a punch.
    Vector3 endValue{0.0F};
    float duration = 1.0F;
    float delay = 0.0F;
    Ease ease = Ease::OutQuad;
    /// An authored ease; when it has keys it takes the place of `ease`.
    std::optional<Curve> curve;
    /// -1 loops without end.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    UpdateMode updateMode = UpdateMode::Normal;
    std::string id;
    bool autoPlay = true;

    /// Drops the last spawn's tween and, when it plays by itself, starts a new one that reads its start values anew.
    void OnSpawned() override;
    /// Kills the tween without completing it, so that nothing moves the instance in the pool.
    void OnDespawned() override;

protected:
    void Start() override;

private:
    Tween Make();

    Tween tween;
};

}  // namespace Engine
