#pragma once

#include <functional>
#include <optional>

#include "engine/tween/tween.h"

namespace Engine::Detail {

/// What a tween animates and how. The service decides when and how far; a track reads and writes the value.
class Track {
public:
    Track() = default;
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;
    virtual ~Track() = default;

    /// Reads the start value, unless From fixed it; with `relative` the end becomes an offset from the start.
    virtual void Begin(bool relative) = 0;
    /// Writes the value at eased progress `progress`, `increments` whole changes further on (incremental loops).
    virtual void Apply(float progress, int increments) = 0;
    /// From(): the current value becomes the end, and the start is written at once.
    virtual void StartFromEnd(bool relative) = 0;
    /// From(start): the start is fixed and written at once.
    virtual void StartFrom(const TweenValue& start) = 0;

    /// Steps add their change to the value as it is, instead of writing it.
    bool additive = false;
};

/// Fails on From with a value of another kind than the tween animates, named as "a number" or "a Vector3".
[[noreturn]] void ThrowStartMismatch(std::string_view kind);

template <class T>
constexpr std::string_view KindName() {
    if constexpr (std::same_as<T, float>) {
        return "a number";
    } else if constexpr (std::same_as<T, Vector2>) {
        return "a Vector2";
    } else if constexpr (std::same_as<T, Vector3>) {
        return "a Vector3";
    } else if constexpr (std::same_as<T, Vector4>) {
        return "a Vector4";
    } else {
        return "a Color";
    }
}

/// A value of T that runs from a start to an end along a straight line; jumps and punches bend that line.
template <class T>
class ValueTrack : public Track {
public:
    ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : get(std::move(getter)), set(std::move(setter)), end(endValue) {}

    void Begin(bool relative) override {
        start = fixedStart ? *fixedStart : get();
        if (!endFixed && relative) {
            end = start + end;
        }
        applied = start;
    }

    void Apply(float progress, int increments) override {
        const T value = Compute(progress, increments);
        if (additive) {
            set(get() + (value - applied));
        } else {
            set(value);
        }
        applied = value;
    }

    void StartFromEnd(bool relative) override {
        const T current = get();
        fixedStart = relative ? current + end : end;
        end = current;
        endFixed = true;
        set(*fixedStart);
    }

    void StartFrom(const TweenValue& value) override {
        if (const T* exact = std::get_if<T>(&value)) {
            fixedStart = *exact;
        } else if constexpr (std::same_as<T, Vector3>) {
            // A uniform scale starts from one number.
            if (const float* uniform = std::get_if<float>(&value)) {
                fixedStart = Vector3(*uniform);
            }
        }
        if (!fixedStart) {
            ThrowStartMismatch(KindName<T>());
        }
        set(*fixedStart);
    }

protected:
    /// The value at eased progress, before it is written.
    virtual T Compute(float progress, int increments) const {
        return start + (end - start) * (progress + static_cast<float>(increments));
    }

    T GetStart() const { return start; }

    std::function<T()> get;
    std::function<void(T)> set;

private:
    T end;
    T start{};
    /// The value of the previous step, from which an additive step measures its change.
    T applied{};
    std::optional<T> fixedStart;
    bool endFixed = false;
};

/// A straight move with `count` hops of `height` along +y on top.
class JumpTrack final : public ValueTrack<Vector3> {
public:
    JumpTrack(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float jumpHeight,
              int jumpCount);

protected:
    Vector3 Compute(float progress, int increments) const override;

private:
    float height;
    int count;
};

/// The swing of a punch from 0 out to 1 and back to 0, shrinking over `vibrato` swings.
float PunchSwing(float progress, int vibrato, float elasticity);

/// Swings out by `punch` and back to the start. It has no end to start from.
class PunchTrack final : public ValueTrack<Vector3> {
public:
    PunchTrack(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punchOffset,
               int swingCount, float swingElasticity);

    void StartFromEnd(bool relative) override;
    void StartFrom(const TweenValue& value) override;

protected:
    Vector3 Compute(float progress, int increments) const override;

private:
    Vector3 punch;
    int vibrato;
    float elasticity;
};

/// A rotation. Additive steps turn the rotation as it is by their change, about the world's axes.
class RotationTrack : public Track {
public:
    RotationTrack(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter)
        : get(std::move(getter)), set(std::move(setter)) {}

    void Begin(bool relative) override;
    void Apply(float progress, int increments) override;

protected:
    virtual Quaternion Compute(float progress, int increments) const = 0;
    /// Called once the start has been read.
    virtual void Prepare(bool /*relative*/) {}

    std::function<Quaternion()> get;
    std::function<void(Quaternion)> set;
    Quaternion start{1.0F, 0.0F, 0.0F, 0.0F};
    std::optional<Quaternion> fixedStart;

private:
    Quaternion applied{1.0F, 0.0F, 0.0F, 0.0F};
};

/// To a rotation the shortest way; relative, the end is the start turned by it about its own axes.
class TurnTrack final : public RotationTrack {
public:
    TurnTrack(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endRotation)
        : RotationTrack(std::move(getter), std::move(setter)), end(endRotation) {}

    void StartFromEnd(bool relative) override;
    void StartFrom(const TweenValue& value) override;

protected:
    Quaternion Compute(float progress, int increments) const override;
    void Prepare(bool relative) override;

private:
    Quaternion end;
    bool endFixed = false;
    /// The shortest turn from start to end, in radians about a unit axis.
    float angle = 0.0F;
    Vector3 axis{0.0F, 1.0F, 0.0F};
};

/// By angles in degrees, where 360 is a whole turn.
class SpinTrack final : public RotationTrack {
public:
    SpinTrack(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 turnDegrees,
              Space turnSpace)
        : RotationTrack(std::move(getter), std::move(setter)), degrees(turnDegrees), space(turnSpace) {}

    void StartFromEnd(bool relative) override;
    void StartFrom(const TweenValue& value) override;

protected:
    Quaternion Compute(float progress, int increments) const override;

private:
    Quaternion Turned(Quaternion from, Vector3 angles) const;

    Vector3 degrees;
    Space space;
    /// From(): turns back from the turned rotation to the start.
    bool backwards = false;
};

/// Swings out by Euler angles in degrees and back to the start rotation.
class PunchRotationTrack final : public RotationTrack {
public:
    PunchRotationTrack(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 punchDegrees,
                       int swingCount, float swingElasticity)
        : RotationTrack(std::move(getter), std::move(setter)),
          punch(punchDegrees),
          vibrato(swingCount),
          elasticity(swingElasticity) {}

    void StartFromEnd(bool relative) override;
    void StartFrom(const TweenValue& value) override;

protected:
    Quaternion Compute(float progress, int increments) const override;

private:
    Vector3 punch;
    int vibrato;
    float elasticity;
};

}  // namespace Engine::Detail
