#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/curve.h"
#include "engine/tween/ease.h"

namespace Engine {

class Referable;
class Sequence;
class Transform;
enum class Space : std::uint8_t;

/// What a tween does after each run: start again, run back, or go on from where it ended.
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

/// Which time a tween counts: game time in the update, game time in steps of the physics, or real time.
enum class UpdateMode : std::uint8_t { Normal, Physics, RealTime };

/// A value that a tween can start from.
using TweenValue = std::variant<float, Vector2, Vector3, Vector4, Color, Quaternion>;

/// The kinds of value that `Tween::To` animates.
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
                    std::same_as<T, Vector4> || std::same_as<T, Color>;

namespace Detail {

class Track;
struct TweenRecord;

/// Names a tween in the service: its slot and the serial number of the tween that took it. Serials never repeat in
/// a process, so a handle can tell that its tween has gone, even across applications.
struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t serial = 0;

    friend bool operator==(TweenId, TweenId) = default;
};

/// What every handle can do. On a tween that has ended each operation does nothing, and the queries give false or 0.
class TweenHandle {
public:
    /// True until the tween finishes or is killed, or its target is destroyed.
    bool IsAlive() const;
    /// Alive, not paused and not part of a sequence.
    bool IsPlaying() const;
    /// Seconds of one run, without the delay and the loops; a sequence's is the length of its contents.
    float GetDuration() const;

    /// Ends the tween, first jumping to its end with its completion callback when `complete` is set. The kill
    /// callback and whoever awaits the tween run inside this call.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;
    /// Goes back to the start values and pauses; the delay counts again when it plays.
    void Rewind() const;
    /// Rewinds and plays.
    void Restart() const;

    /// Completes when the tween finishes or is killed; cancels whoever awaits it, quietly, when its target is
    /// destroyed. A tween that has ended gives a completed task.
    Task<> AsTask() const;
    Detail::TaskAwaiter<void> operator co_await() const { return AsTask().operator co_await(); }

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.id == b.id; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId tween) : id(tween) {}

    /// The tween's record in the running service, or null once it has ended.
    TweenRecord* Record() const;

    void ChangeEase(Ease ease) const;
    void ChangeEase(EaseCurve curve) const;
    void ChangeDelay(float seconds) const;
    void ChangeLoops(int count, LoopType type) const;
    void ChangeId(std::string tweenId) const;
    void ChangeTarget(const Referable& target) const;
    void ChangeUpdate(UpdateMode mode) const;
    void ChangeAutoKill(bool autoKill) const;
    void ChangeOnUpdate(std::function<void()> callback) const;
    void ChangeOnComplete(std::function<void()> callback) const;
    void ChangeOnKill(std::function<void()> callback) const;

    TweenId id;
};

/// The settings that tweens and sequences share; each returns the handle, so that settings chain.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    Self SetEase(Ease ease) const {
        ChangeEase(ease);
        return Me();
    }
    /// An authored ease, such as a curve's evaluation.
    Self SetEase(EaseCurve curve) const {
        ChangeEase(std::move(curve));
        return Me();
    }
    /// An authored curve from data, evaluated over the tween's progress from 0 to 1.
    Self SetEase(const Curve& curve) const {
        ChangeEase([curve](float progress) { return curve.Evaluate(progress); });
        return Me();
    }
    /// Seconds before it starts and reads its start values.
    Self SetDelay(float seconds) const {
        ChangeDelay(seconds);
        return Me();
    }
    /// Runs `count` times in all; -1 runs without end.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const {
        ChangeLoops(count, type);
        return Me();
    }
    /// Names it for KillById and for the authored tweens of a component.
    Self SetId(std::string tweenId) const {
        ChangeId(std::move(tweenId));
        return Me();
    }
    /// Ties it to an object or a component: it ends quietly when that is destroyed, and KillTweensOf finds it.
    Self SetTarget(const Referable& target) const {
        ChangeTarget(target);
        return Me();
    }
    Self SetUpdate(UpdateMode mode) const {
        ChangeUpdate(mode);
        return Me();
    }
    /// With false, a finished tween stays, paused at its end, so that it can be rewound and played again; it then
    /// lives until it is killed or its target goes.
    Self SetAutoKill(bool autoKill) const {
        ChangeAutoKill(autoKill);
        return Me();
    }

    /// After every step that writes its value.
    Self OnUpdate(std::function<void()> callback) const {
        ChangeOnUpdate(std::move(callback));
        return Me();
    }
    /// Only when it finishes, never on a kill. Setting it again replaces the earlier one.
    Self OnComplete(std::function<void()> callback) const {
        ChangeOnComplete(std::move(callback));
        return Me();
    }
    /// When it finishes and when it is killed, but not when its target is destroyed.
    Self OnKill(std::function<void()> callback) const {
        ChangeOnKill(std::move(callback));
        return Me();
    }

protected:
    TweenSettings() = default;
    explicit TweenSettings(TweenId tween) : TweenHandle(tween) {}

private:
    Self Me() const { return static_cast<const Self&>(*this); }
};

}  // namespace Detail

/// A handle to a running tween: a small value that stays harmless to use after the tween has ended. The tweens
/// themselves belong to the application's Tweens service. A tween reads its start values when it starts, after its
/// delay, and never completes inside the call that makes it.
///
///     co_await Tween::MoveY(GetTransform(), -1.0F, 0.4F).SetEase(Ease::InBack).SetDelay(0.1F);
class Tween final : public Detail::TweenSettings<Tween> {
public:
    /// An empty handle: every operation does nothing.
    Tween() = default;

    /// Any value, through a getter and a setter. Give it a target with SetTarget when they reach into an object, so
    /// that the tween ends with it.
    template <Tweenable T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    /// A rotation through a getter and a setter, the shortest way.
    static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                    float duration);
    /// A number from `from` to `to`, handed to `step` at every step.
    static Tween Value(float from, float to, float duration, std::function<void(float)> step);
    /// Calls `call` after `seconds` of game time, or of real time with SetUpdate(UpdateMode::RealTime). The call is
    /// its completion callback.
    static Tween DelayedCall(float seconds, std::function<void()> call);
    /// An empty sequence, to fill in the call that makes it.
    static Engine::Sequence Sequence();

    /// World position, and the position in the parent's space.
    static Tween Move(Transform& transform, Vector3 end, float duration);
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);
    static Tween LocalMove(Transform& transform, Vector3 end, float duration);
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween LocalMoveZ(Transform& transform, float end, float duration);
    /// Local scale, on every axis or the same on all three.
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
    /// World rotation and local rotation, the shortest way; Euler angles in degrees are taken the same fast way.
    static Tween Rotate(Transform& transform, Quaternion end, float duration);
    static Tween Rotate(Transform& transform, Vector3 endDegrees, float duration);
    static Tween LocalRotate(Transform& transform, Quaternion end, float duration);
    static Tween LocalRotate(Transform& transform, Vector3 endDegrees, float duration);
    /// Turns by angles in degrees about the object's own axes or the world's, where 360 is a whole turn.
    static Tween RotateBy(Transform& transform, Vector3 degrees, float duration, Space space);
    /// Moves to `end` in `count` hops of `height` above the straight line.
    static Tween Jump(Transform& transform, Vector3 end, float height, int count, float duration);
    static Tween LocalJump(Transform& transform, Vector3 end, float height, int count, float duration);
    /// Swings out by `punch` and back to where it started, `vibrato` times with shrinking swings; `elasticity`
    /// from 0 to 1 is how far each swing back passes the start. Position and rotation are local; rotation in degrees.
    static Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0F);
    static Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0F);
    static Tween PunchScale(Transform& transform, float punch, float duration, int vibrato = 10,
                            float elasticity = 1.0F);
    static Tween PunchRotation(Transform& transform, Vector3 degrees, float duration, int vibrato = 10,
                               float elasticity = 1.0F);

    /// Ends the tweens whose target or animated transform this is, and gives how many. Tweens inside sequences
    /// go with their sequence only.
    static int KillTweensOf(const Referable& target, bool complete = false);
    static int KillById(std::string_view tweenId, bool complete = false);
    /// Whether a tween of this target is playing.
    static bool IsTweening(const Referable& target);

    /// The end is an offset from the start value: end = start + value. Call it before From.
    Tween SetRelative(bool relative = true) const;
    /// Each step adds its change to the value as it is then, so that several tweens of one value combine.
    Tween SetAdditive(bool additive = true) const;
    /// Runs from the end value (an offset from the current value when relative) to the current value. The start is
    /// written at once, so that nothing shows the end first.
    Tween From() const;
    /// Runs from `start` to the end. The start is written at once.
    Tween From(const TweenValue& start) const;

private:
    friend class Engine::Sequence;
    explicit Tween(Detail::TweenId tween) : TweenSettings(tween) {}

    static Tween Make(std::unique_ptr<Detail::Track> track, float duration, const Referable* animated);
};

}  // namespace Engine
