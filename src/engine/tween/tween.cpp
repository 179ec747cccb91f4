/*
 * Creates tweens and changes their settings in the records held by the Tweens service. Each
 * factory wraps a getter and a setter in a track and passes it to Make, which registers a record
 * and returns a handle that carries its id. Calls on a handle look the record up again by that id,
 * so a handle whose tween has ended does nothing. Calls that would change the timing go through
 * Controllable first, which refuses a tween inside a sequence. From is the one setting that writes
 * to the animated value at once.
 */
#include "engine/tween/tween.h"

#include "engine/scene/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tweens.h"

namespace Engine {
namespace {

using Detail::TweenRecord;

/// Operations that would change the timing of a tween inside a sequence, whose place is fixed by then.
TweenRecord* Controllable(TweenRecord* record) {
    // Null passes through, so callers must still test the result; only a live tween inside a
    // sequence throws.
    if (record != nullptr && record->nested) {
        throw Error("This tween plays inside a sequence: control the sequence instead.");
    }
    return record;
}

/// A tween that has started has read its start values, so From would come too late.
TweenRecord& Unstarted(TweenRecord* record) {
    // The record must not be null: both From overloads test it before they call this.
    if (record->started) {
        throw Error("From must be set in the call that makes the tween, before it starts.");
    }
    // A delayed call has no track, so there is no value whose start could be set.
    if (!record->track) {
        throw Error("Only a tween of a value can run from another value.");
    }
    return *record;
}

// The functions hold a plain pointer to the transform. The factories therefore also give that
// transform to Make, which records its liveness in the tween.
std::unique_ptr<Detail::Track> PositionTrack(Transform* transform, bool local, Vector3 end) {
    if (local) {
        return std::make_unique<Detail::ValueTrack<Vector3>>(
            [transform] { return transform->GetLocalPosition(); },
            [transform](Vector3 position) { transform->SetLocalPosition(position); }, end);
    }
    return std::make_unique<Detail::ValueTrack<Vector3>>(
        [transform] { return transform->GetPosition(); },
        [transform](Vector3 position) { transform->SetPosition(position); }, end);
}

/// One axis of the position; the other two stay as they are at each step.
std::unique_ptr<Detail::Track> AxisTrack(Transform* transform, bool local, int axis, float end) {
    return std::make_unique<Detail::ValueTrack<float>>(
        [transform, local, axis] { return (local ? transform->GetLocalPosition() : transform->GetPosition())[axis]; },
        [transform, local, axis](float value) {
            // The whole position is read afresh at each write, so tweens of different axes can run
            // on one transform together without undoing each other.
            Vector3 position = local ? transform->GetLocalPosition() : transform->GetPosition();
            position[axis] = value;
            if (local) {
                transform->SetLocalPosition(position);
            } else {
                transform->SetPosition(position);
            }
        },
        end);
}

// Use the same `local` here and in RotationSetter for one track; otherwise the start would be read
// in one space and written in another.
std::function<Quaternion()> RotationGetter(Transform* transform, bool local) {
    if (local) {
        return [transform] { return transform->GetLocalRotation(); };
    }
    return [transform] { return transform->GetRotation(); };
}

std::function<void(Quaternion)> RotationSetter(Transform* transform, bool local) {
    if (local) {
        return [transform](Quaternion rotation) { transform->SetLocalRotation(rotation); };
    }
    return [transform](Quaternion rotation) { transform->SetRotation(rotation); };
}

// The lift is added along y in the chosen space, so a local jump hops along the parent's y axis,
// not the world's.
std::unique_ptr<Detail::Track> MakeJumpTrack(Transform* transform, bool local, Vector3 end, float height, int count) {
    if (local) {
        return std::make_unique<Detail::JumpTrack>([transform] { return transform->GetLocalPosition(); },
                                                   [transform](Vector3 p) { transform->SetLocalPosition(p); }, end,
                                                   height, count);
    }
    return std::make_unique<Detail::JumpTrack>([transform] { return transform->GetPosition(); },
                                               [transform](Vector3 p) { transform->SetPosition(p); }, end, height,
                                               count);
}

}  // namespace

namespace Detail {

// Without a service the result is null, as for an ended tween, so handles that outlive the service
// can still be asked. Look the record up on each call instead of keeping the pointer, because the
// tween may end in between.
TweenRecord* TweenHandle::Record() const {
    const Tweens* service = Tweens::TryCurrent();
    return service != nullptr ? service->Find(id) : nullptr;
}

bool TweenHandle::IsAlive() const {
    return Record() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenRecord* record = Record();
    // A tween inside a sequence reports false whatever its own flag says, since the sequence
    // drives it.
    return record != nullptr && record->playing && !record->nested;
}

float TweenHandle::GetDuration() const {
    const TweenRecord* record = Record();
    // This is the length without the delay, which is kept apart in the record. For a sequence it
    // grows as items are placed.
    return record != nullptr ? record->duration : 0.0F;
}

void TweenHandle::Kill(bool complete) const {
    if (Controllable(Record()) != nullptr) {
        // A record was found just above, so the service exists and Current can be used.
        Tweens::Current().Kill(id, complete);
    }
}

void TweenHandle::Pause() const {
    if (TweenRecord* record = Controllable(Record())) {
        // Only the flag changes. The elapsed time stays, so Play goes on from the same place.
        record->playing = false;
    }
}

void TweenHandle::Play() const {
    // A finished tween that stays plays again only once it is rewound.
    if (TweenRecord* record = Controllable(Record()); record != nullptr && !record->atEnd) {
        record->playing = true;
    }
}

void TweenHandle::Rewind() const {
    if (Controllable(Record()) != nullptr) {
        Tweens::Current().Rewind(id, false);
    }
}

void TweenHandle::Restart() const {
    if (Controllable(Record()) != nullptr) {
        // The flag passed to the service is all that sets this apart from the plain Rewind above.
        Tweens::Current().Rewind(id, true);
    }
}

Task<> TweenHandle::AsTask() const {
    TweenRecord* record = Record();
    if (record == nullptr) {
        // A tween that has ended has nothing left to signal, so the caller gets a finished task
        // and does not wait for ever.
        return CompletedTask();
    }
    // Created on the first request only; later calls take their task from the same source, so
    // several waiters can share one tween.
    if (!record->done) {
        record->done.emplace();
    }
    return record->done->GetTask();
}

void TweenHandle::ChangeEase(Ease ease) const {
    if (TweenRecord* record = Record()) {
        record->ease = ease;
        // A custom curve set earlier has to go, or the record would hold two eases at once.
        record->curve = nullptr;
    }
}

void TweenHandle::ChangeEase(EaseCurve curve) const {
    if (TweenRecord* record = Record()) {
        record->curve = std::move(curve);
    }
}

void TweenHandle::ChangeDelay(float seconds) const {
    // Place counts the delay into the sequence's duration when the tween is added, so a later
    // change must be refused.
    if (TweenRecord* record = Controllable(Record())) {
        record->delay = std::max(seconds, 0.0F);
    }
}

void TweenHandle::ChangeLoops(int count, LoopType type) const {
    if (TweenRecord* record = Controllable(Record())) {
        if (record->isSequence && type == LoopType::Incremental) {
            throw Error("A sequence loops by restarting or by yoyo, not incrementally: loop its tweens instead.");
        }
        // Every negative count is stored as -1 for endless, which Place looks for as a value below
        // 0. A count of 0 becomes 1, so a tween plays at least once.
        record->loops = count < 0 ? -1 : std::max(count, 1);
        record->loopType = type;
    }
}

void TweenHandle::ChangeId(std::string tweenId) const {
    if (TweenRecord* record = Record()) {
        // This text is what KillById compares, and several tweens may share it. It is separate
        // from the handle's own id, which finds the record.
        record->id = std::move(tweenId);
    }
}

void TweenHandle::ChangeTarget(const Referable& target) const {
    if (TweenRecord* record = Record()) {
        // The target is kept beside the animated object, not in place of it: KillTweensOf and
        // IsTweening match either one.
        record->target = Liveness::Of(target);
    }
}

void TweenHandle::ChangeUpdate(UpdateMode mode) const {
    if (TweenRecord* record = Record()) {
        record->mode = mode;
    }
}

void TweenHandle::ChangeAutoKill(bool autoKill) const {
    if (TweenRecord* record = Record()) {
        record->autoKill = autoKill;
    }
}

void TweenHandle::ChangeOnUpdate(std::function<void()> callback) const {
    if (TweenRecord* record = Record()) {
        record->onUpdate = std::move(callback);
    }
}

void TweenHandle::ChangeOnComplete(std::function<void()> callback) const {
    if (TweenRecord* record = Record()) {
        // One callback is kept, so setting another replaces the first.
        record->onComplete = std::move(callback);
    }
}

void TweenHandle::ChangeOnKill(std::function<void()> callback) const {
    if (TweenRecord* record = Record()) {
        record->onKill = std::move(callback);
    }
}

}  // namespace Detail

// `track` may be null for a tween that only waits. `animated` is null when the value is reached
// through the caller's own functions, as no object is known then; ChangeTarget can name one.
Tween Tween::Make(std::unique_ptr<Detail::Track> track, float duration, const Referable* animated) {
    auto [id, record] = Tweens::Current().Create();
    record.track = std::move(track);
    // A negative duration counts as 0.
    record.duration = std::max(duration, 0.0F);
    if (animated != nullptr) {
        record.animated = Detail::Liveness::Of(*animated);
    }
    return Tween(id);
}

// The getter and setter types are wrapped so that T is not deduced from them. Lambdas can then be
// passed directly, and T comes from `end`: an end of 5.0F makes it float.
template <Tweenable T>
Tween Tween::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                T end, float duration) {
    return Make(std::make_unique<Detail::ValueTrack<T>>(std::move(getter), std::move(setter), end), duration, nullptr);
}

// The template body is in this source file, so other files can link only to the types listed here.
// A new type needs a line here and its own name in KindName, which calls whatever it does not know
// a Color.
template Tween Tween::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tween::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tween::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tween::To<Vector4>(std::function<Vector4()>, std::function<void(Vector4)>, Vector4, float);
template Tween Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tween::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                float duration) {
    // Rotations get their own overload because TurnTrack turns the shortest way about an axis,
    // where ValueTrack would blend along a straight line.
    return Make(std::make_unique<Detail::TurnTrack>(std::move(getter), std::move(setter), end), duration, nullptr);
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> step) {
    // The getter returns the fixed `from`, so there is no need for a variable that holds the
    // animated number.
    return To<float>([from] { return from; }, std::move(step), to, duration);
}

Tween Tween::DelayedCall(float seconds, std::function<void()> call) {
    // The wait is the duration of a tween without a track, and the call is its completion
    // callback. Setting another completion callback on the handle therefore replaces the call.
    return Make(nullptr, seconds, nullptr).OnComplete(std::move(call));
}

// The return type is qualified because inside Tween the plain name means this function.
Engine::Sequence Tween::Sequence() {
    auto [id, record] = Tweens::Current().Create();
    record.isSequence = true;
    // The ease bends the time of the whole timeline, so the usual OutQuad would distort the pace
    // of every tween inside.
    record.ease = Ease::Linear;
    return Engine::Sequence(id);
}

Tween Tween::Move(Transform& transform, Vector3 end, float duration) {
    // Passing the transform as the animated object lets KillTweensOf and IsTweening find this
    // tween without a ChangeTarget.
    return Make(PositionTrack(&transform, false, end), duration, &transform);
}

Tween Tween::MoveX(Transform& transform, float end, float duration) {
    return Make(AxisTrack(&transform, false, 0, end), duration, &transform);
}

Tween Tween::MoveY(Transform& transform, float end, float duration) {
    return Make(AxisTrack(&transform, false, 1, end), duration, &transform);
}

Tween Tween::MoveZ(Transform& transform, float end, float duration) {
    return Make(AxisTrack(&transform, false, 2, end), duration, &transform);
}

Tween Tween::LocalMove(Transform& transform, Vector3 end, float duration) {
    return Make(PositionTrack(&transform, true, end), duration, &transform);
}

Tween Tween::LocalMoveX(Transform& transform, float end, float duration) {
    return Make(AxisTrack(&transform, true, 0, end), duration, &transform);
}

Tween Tween::LocalMoveY(Transform& transform, float end, float duration) {
    return Make(AxisTrack(&transform, true, 1, end), duration, &transform);
}

Tween Tween::LocalMoveZ(Transform& transform, float end, float duration) {
    return Make(AxisTrack(&transform, true, 2, end), duration, &transform);
}

Tween Tween::Scale(Transform& transform, Vector3 end, float duration) {
    // The functions outlive this call, so they copy a pointer and do not refer to the parameter.
    Transform* scaled = &transform;
    return Make(
        std::make_unique<Detail::ValueTrack<Vector3>>([scaled] { return scaled->GetLocalScale(); },
                                                      [scaled](Vector3 scale) { scaled->SetLocalScale(scale); }, end),
        duration, &transform);
}

Tween Tween::Scale(Transform& transform, float end, float duration) {
    // The number goes to all three axes: 2 means (2, 2, 2).
    return Scale(transform, Vector3(end), duration);
}

Tween Tween::Rotate(Transform& transform, Quaternion end, float duration) {
    return Make(
        std::make_unique<Detail::TurnTrack>(RotationGetter(&transform, false), RotationSetter(&transform, false), end),
        duration, &transform);
}

Tween Tween::Rotate(Transform& transform, Vector3 endDegrees, float duration) {
    // The angles become a rotation first, which loses whole turns: (0, 360, 0) is the same as no
    // rotation. Use RotateBy for turns of 180 degrees or more.
    return Rotate(transform, Euler(endDegrees), duration);
}

Tween Tween::LocalRotate(Transform& transform, Quaternion end, float duration) {
    return Make(
        std::make_unique<Detail::TurnTrack>(RotationGetter(&transform, true), RotationSetter(&transform, true), end),
        duration, &transform);
}

Tween Tween::LocalRotate(Transform& transform, Vector3 endDegrees, float duration) {
    return LocalRotate(transform, Euler(endDegrees), duration);
}

Tween Tween::RotateBy(Transform& transform, Vector3 degrees, float duration, Space space) {
    // The world rotation is read and written for either space; `space` only decides about which
    // axes the angles turn.
    return Make(std::make_unique<Detail::SpinTrack>(RotationGetter(&transform, false),
                                                    RotationSetter(&transform, false), degrees, space),
                duration, &transform);
}

Tween Tween::Jump(Transform& transform, Vector3 end, float height, int count, float duration) {
    return Make(MakeJumpTrack(&transform, false, end, height, count), duration, &transform);
}

Tween Tween::LocalJump(Transform& transform, Vector3 end, float height, int count, float duration) {
    return Make(MakeJumpTrack(&transform, true, end, height, count), duration, &transform);
}

Tween Tween::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* punched = &transform;
    // The swing is added to the local position, so it moves along with a parent that moves
    // meanwhile.
    return Make(std::make_unique<Detail::PunchTrack>([punched] { return punched->GetLocalPosition(); },
                                                     [punched](Vector3 p) { punched->SetLocalPosition(p); }, punch,
                                                     vibrato, elasticity),
                duration, &transform);
}

Tween Tween::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    // The punch is an offset, not a factor: a scale of 1 with a punch of 0.2 peaks at 1.2 when the
    // ease reaches the first peak.
    Transform* punched = &transform;
    return Make(std::make_unique<Detail::PunchTrack>([punched] { return punched->GetLocalScale(); },
                                                     [punched](Vector3 s) { punched->SetLocalScale(s); }, punch,
                                                     vibrato, elasticity),
                duration, &transform);
}

Tween Tween::PunchScale(Transform& transform, float punch, float duration, int vibrato, float elasticity) {
    return PunchScale(transform, Vector3(punch), duration, vibrato, elasticity);
}

Tween Tween::PunchRotation(Transform& transform, Vector3 degrees, float duration, int vibrato, float elasticity) {
    // The local rotation is used, and the swing turns about the axes of the start rotation.
    return Make(std::make_unique<Detail::PunchRotationTrack>(
                    RotationGetter(&transform, true), RotationSetter(&transform, true), degrees, vibrato, elasticity),
                duration, &transform);
}

int Tween::KillTweensOf(const Referable& target, bool complete) {
    Tweens* service = Tweens::TryCurrent();
    return service == nullptr ? 0
                              : service->KillMatching(
                                    [&target](const TweenRecord& record) {
                                        // A tween counts if it names the object as its target or
                                        // animates it, so one set up through plain functions is
                                        // found only after ChangeTarget.
                                        return record.target.Is(target) || record.animated.Is(target);
                                    },
                                    complete);
}

int Tween::KillById(std::string_view tweenId, bool complete) {
    Tweens* service = Tweens::TryCurrent();
    // With no service there are no tweens to match, so the count is 0.
    return service == nullptr
               ? 0
               : service->KillMatching([tweenId](const TweenRecord& record) { return record.id == tweenId; }, complete);
}

bool Tween::IsTweening(const Referable& target) {
    const Tweens* service = Tweens::TryCurrent();
    // Without a service the answer is false, and the test covers the same two links as
    // KillTweensOf.
    return service != nullptr && service->AnyPlaying([&target](const TweenRecord& record) {
        return record.target.Is(target) || record.animated.Is(target);
    });
}

Tween Tween::SetRelative(bool relative) const {
    if (TweenRecord* record = Record()) {
        // From has already used the flag to work out and write the start, so a later change would
        // no longer fit the value on the object.
        if (record->fromApplied) {
            throw Error("Call SetRelative before From: a from-tween writes its start at once.");
        }
        record->relative = relative;
    }
    return *this;
}

Tween Tween::SetAdditive(bool additive) const {
    // The flag is part of the track, so a tween without one ignores this call.
    if (TweenRecord* record = Record(); record != nullptr && record->track) {
        record->track->additive = additive;
    }
    return *this;
}

Tween Tween::From() const {
    if (TweenRecord* found = Record()) {
        TweenRecord& record = Unstarted(found);
        // With the value at 5 and an end of 8, the value jumps to 8 now and runs back to 5. If the
        // tween is relative, an end of 3 gives the same: 5 + 3 down to 5.
        record.track->StartFromEnd(record.relative);
        record.fromApplied = true;
    }
    return *this;
}

Tween Tween::From(const TweenValue& start) const {
    if (TweenRecord* found = Record()) {
        // The end stays as given, unlike in the overload above. If it is relative it counts from
        // this start: From 2 with an end of 3 runs from 2 to 5. A value of the wrong kind throws
        // here, before the flag is set.
        Unstarted(found).track->StartFrom(start);
        found->fromApplied = true;
    }
    return *this;
}

}  // namespace Engine
