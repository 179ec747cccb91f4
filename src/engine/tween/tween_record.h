#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/referable.h"
#include "engine/async/task.h"
#include "engine/tween/tracks.h"

namespace Engine::Detail {

/// Something a tween depends on, known by its slot and generation so that its death can be told without touching it.
struct Liveness {
    const Referable* address = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    static Liveness Of(const Referable& target) { return {&target, target.GetSlot(), target.GetGeneration()}; }

    /// Nothing set counts as alive.
    bool IsAlive() const { return address == nullptr || Referable::IsAlive(slot, generation); }
    bool Is(const Referable& target) const {
        return address == &target && slot == target.GetSlot() && generation == target.GetGeneration();
    }
};

/// A tween or a callback at its place on a sequence's timeline.
struct SequenceItem {
    /// Seconds from the start of the sequence.
    float at = 0.0F;
    /// Empty for a callback.
    TweenId tween;
    std::function<void()> callback;
};

/// One tween or sequence, as the service keeps it. Records never move, and one that has ended stays untouched until
/// the service's pass is over, so code that runs from its callbacks may kill, make and rewind tweens freely.
struct TweenRecord {
    /// 0 while the slot is free.
    std::uint32_t serial = 0;

    std::unique_ptr<Track> track;
    bool isSequence = false;
    std::vector<SequenceItem> items;
    /// Where Join places the next tween: the start of the previous addition.
    float lastPlaced = 0.0F;

    /// Seconds of one run; 0 finishes at the first step.
    float duration = 0.0F;
    float delay = 0.0F;
    /// -1 runs without end.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseCurve curve;
    UpdateMode mode = UpdateMode::Normal;
    bool relative = false;
    bool autoKill = true;
    bool fromApplied = false;

    /// What it animates, and what it was tied to with SetTarget; it ends quietly when either has gone.
    Liveness animated;
    Liveness target;
    std::string id;

    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::optional<CompletionSource<>> done;

    /// Seconds counted since it was made or rewound, delay included.
    double elapsed = 0.0;
    /// Its start values have been read.
    bool started = false;
    bool playing = true;
    /// Inside a sequence, which steps it.
    bool nested = false;
    /// Ended, waiting for the end of the pass to free its slot.
    bool dead = false;
    /// Shows its end: a finished tween that stays, or a tween in a sequence that the sequence has played through.
    bool atEnd = false;
    /// Being stepped: a completing kill from inside waits for the step to end.
    bool busy = false;
    bool completeRequested = false;
    /// Counts rewinds, so that a step that a callback rewound stops where it is.
    std::uint32_t version = 0;

    /// A sequence's run and its place in it that its contents have been brought to; -1 before anything played.
    int playedLoop = 0;
    float playedPosition = -1.0F;

    /// Seconds of all its runs, its delay not included; infinite for endless loops.
    double GetSpan() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
    }
    float EaseAt(float t) const { return curve ? curve(t) : Evaluate(ease, t); }
};

}  // namespace Engine::Detail
