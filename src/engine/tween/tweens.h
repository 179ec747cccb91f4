#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tween/tween.h"

namespace Engine {

class Clock;
class FrameLoop;

namespace Detail {
struct TweenRecord;
}  // namespace Detail

/// Every tween of one application, which the frame loop steps: tweens of game and real time in the update, tweens
/// that step with physics in each physics step. A tween made during a step first moves in the next one. While no
/// tween runs, a frame costs nothing here and allocates nothing.
class Tweens {
public:
    explicit Tweens(const Clock& clock);
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    /// Ends every tween quietly: whoever awaits one is cancelled, as with any work that is destroyed.
    ~Tweens();

    /// The service of the running application; throws Error when there is none.
    static Tweens& Current();
    static Tweens* TryCurrent();

    /// Registers the steps with the loop, which must not run a frame once the service has gone.
    void Attach(FrameLoop& loop);

    /// Tweens that have not ended, each sequence counted once with what is inside it.
    std::size_t CountAlive() const;

private:
    friend class Detail::TweenHandle;
    friend class Tween;
    friend class Sequence;

    using Id = Detail::TweenId;
    using Record = Detail::TweenRecord;

    /// A tween and the run it was on when a step began: rewinding or ending it makes the step stop.
    struct Run {
        Id root;
        std::uint32_t version = 0;
    };

    std::pair<Id, Record&> Create();
    /// The record of a tween that has not ended, or null.
    Record* Find(Id id) const;

    void Kill(Id id, bool complete);
    void Rewind(Id id, bool play);
    /// Ends the top-level tweens that pass `test`, and gives how many.
    int KillMatching(const std::function<bool(const Record&)>& test, bool complete);
    bool AnyPlaying(const std::function<bool(const Record&)>& test) const;

    void Advance(bool physicsStep);
    void Step(Id id, double seconds);
    /// Brings a tween to `time` seconds after its delay, reading its start values first if need be. False once the
    /// run has stopped.
    bool Bring(const Run& run, Id id, double time);
    void Goto(const Run& run, Id id, double time);
    bool GotoSequence(const Run& run, Record& sequence, double time);
    /// Plays a sequence's contents from where they were to `position` on its timeline.
    bool Move(const Run& run, Record& sequence, float position);
    bool MoveChild(const Run& run, Id child, double local);
    /// Back to the start values, without callbacks.
    bool Reset(const Run& run, Record& record);
    void Complete(Id id);
    /// Finished: stays at its end when it does not kill itself, else ends with its callbacks.
    void Finish(Id id, bool kill);
    void End(Id id, bool completed);
    /// Ends without callbacks; whoever awaits it is cancelled.
    void EndQuietly(Id id);
    void Bury(Id id);
    bool IsIntact(const Record& record) const;
    bool IsStill(const Run& run) const;
    /// Frees the slots of what ended during the pass, and drops their places in the running list.
    void FinishPass();

    const Clock& clock;
    /// Records never move once made; a slot is reused once its tween has ended and the pass is over.
    std::vector<std::unique_ptr<Record>> records;
    std::vector<std::uint32_t> freeSlots;
    /// Top-level tweens in the order they were made; ended ones leave at the end of a pass.
    std::vector<Id> running;
    std::vector<std::uint32_t> released;
    Tweens* previous = nullptr;
};

}  // namespace Engine
