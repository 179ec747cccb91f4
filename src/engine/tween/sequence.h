#pragma once

#include "engine/tween/tween.h"

namespace Engine {

/// A tween made of tweens and callbacks placed on its own timeline. It is built in the call that makes it: once it
/// has begun to play, or once it is inside another sequence, it cannot change. The tweens in it play at their
/// places, their delays included, and cannot be controlled on their own any more; their completion callbacks run
/// as they finish, their kill callbacks when the sequence ends. Callbacks run only while it plays forward. Its ease,
/// linear unless set, runs over its whole timeline. It ends quietly when the target of any tween in it is destroyed.
class Sequence final : public Detail::TweenSettings<Sequence> {
public:
    /// An empty handle: every operation does nothing.
    Sequence() = default;

    /// Places `tween` after everything added so far.
    Sequence Append(Tween tween) const;
    /// Places `tween` where the previous tween, interval or callback began.
    Sequence Join(Tween tween) const;
    /// Places `tween` at `seconds` from the start of the sequence.
    Sequence Insert(float seconds, Tween tween) const;
    /// Leaves `seconds` empty after everything added so far.
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;

    /// The same sequence as a tween, to go into another sequence.
    operator Tween() const { return Tween(id); }  // NOLINT(google-explicit-constructor): a sequence is a tween

private:
    friend class Tween;
    explicit Sequence(Detail::TweenId tween) : TweenSettings(tween) {}

    /// Puts a tween or a callback at `seconds`, after the ones already there.
    Sequence Place(float seconds, Tween tween, std::function<void()> callback) const;
    /// The record of a sequence that can still change, or null once it has ended.
    Detail::TweenRecord* Editable() const;
};

}  // namespace Engine
