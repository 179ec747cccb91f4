/*
 * Steps tweens kept in pooled records, which an id finds by slot and serial. Advance hands each
 * tween that is due to Step, which takes off the delay; Bring then reads start values at the first
 * use, and Goto applies a value or plays a sequence's contents through Move and MoveChild.
 * Callbacks may end or rewind a tween in the middle of this, so the stages carry a Run and stop as
 * soon as IsStill fails. Ending marks records dead and queues their slots, and FinishPass empties
 * them, so references to records hold until then.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/async/clock.h"
#include "engine/core/log.h"
#include "engine/scene/frame_loop.h"
#include "engine/tween/tween_record.h"

namespace Engine {
namespace {

using Detail::TweenRecord;

// The service made last. Each one puts its predecessor back when destroyed, so nested services
// must go in the reverse of the order they were made.
Tweens* current = nullptr;
/// Serials never repeat in the process, so a handle kept from an earlier application matches nothing later.
std::uint32_t lastSerial = 0;
/// Seconds: sums of float steps land within this of where they aim, and count as there.
constexpr double closeEnough = 1e-6;

// An exception from a callback is logged and goes no further, so one failing callback does not cut
// short the pass over the other tweens.
void ReportErrors(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        Log::ReportUnhandled(std::current_exception());
    }
}

/// Runs a callback that may replace itself or end its tween while it runs: it runs as a moved-out copy, which goes
/// back unless the callback set a new one. Records are not freed during a pass, so the slot is still there.
void Invoke(std::function<void()>& slot) {
    if (!slot) {
        return;
    }
    std::function<void()> call = std::exchange(slot, nullptr);
    ReportErrors(call);
    if (!slot) {
        slot = std::move(call);
    }
}

/// Which run a time falls into, how far into it, and whether that run goes backwards.
struct Moment {
    int loop = 0;
    float t = 1.0F;
    bool backwards = false;
};

Moment MomentOf(const TweenRecord& record, double time) {
    Moment moment;
    // At or past the span, the last run stands at t 1. With duration 2, 3 loops and a span of 6,
    // time 6 gives loop 2 at t 1, where the division below would give loop 3 at t 0. Time 5 gives
    // 2.5 runs: loop 2, t 0.5.
    if (record.loops >= 0 && time >= record.GetSpan()) {
        moment.loop = record.loops - 1;
    } else if (record.duration > 0.0F) {
        const double runs = time / record.duration;
        moment.loop = static_cast<int>(std::floor(runs));
        moment.t = static_cast<float>(runs - moment.loop);
    }
    moment.backwards = record.loopType == LoopType::Yoyo && moment.loop % 2 == 1;
    return moment;
}

/// Runs a record's step and clears its busy mark however the step ends.
class BusyScope {
public:
    explicit BusyScope(TweenRecord& stepped) : record(stepped) { record.busy = true; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() { record.busy = false; }

private:
    TweenRecord& record;
};

}  // namespace

Tweens::Tweens(const Clock& frameClock) : clock(frameClock), previous(current) {
    current = this;
}

Tweens::~Tweens() {
    // Cancelled awaiters and freed callbacks may end or even make tweens, so repeat until nothing is left.
    while (!running.empty() || !released.empty()) {
        // A copy, because ending a tween may run code that makes another and so grows the list
        // during the walk.
        const std::vector<Id> alive = running;
        for (const Id id : alive) {
            const Record* record = Find(id);
            if (record != nullptr && !record->nested) {
                EndQuietly(id);
            }
        }
        FinishPass();
    }
    current = previous;
}

Tweens& Tweens::Current() {
    if (current == nullptr) {
        throw Error("No tween service is running: the application makes one and attaches it to its frame loop.");
    }
    return *current;
}

Tweens* Tweens::TryCurrent() {
    return current;
}

void Tweens::Attach(FrameLoop& loop) {
    loop.Add(FramePoint::PhysicsStepBegin, [this] { Advance(true); });
    loop.Add(FramePoint::Update, [this] { Advance(false); });
}

std::size_t Tweens::CountAlive() const {
    // Ended tweens stay in the list until the pass is over, so each id is looked up rather than
    // the list's size taken.
    return static_cast<std::size_t>(std::ranges::count_if(running, [this](Id id) {
        const Record* record = Find(id);
        return record != nullptr && !record->nested;
    }));
}

std::pair<Tweens::Id, Tweens::Record&> Tweens::Create() {
    std::uint32_t slot = 0;
    if (freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(records.size());
        records.push_back(std::make_unique<Record>());
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    // Serial 0 means no tween, both to Find and in a sequence's callback items, so it is skipped
    // when the counter wraps around.
    if (++lastSerial == 0) {
        ++lastSerial;
    }
    Record& record = *records[slot];
    record.serial = lastSerial;
    const Id id{slot, lastSerial};
    running.push_back(id);
    return {id, record};
}

Tweens::Record* Tweens::Find(Id id) const {
    if (id.serial == 0 || id.slot >= records.size()) {
        return nullptr;
    }
    Record& record = *records[id.slot];
    // A reused slot carries a new serial, so an old id misses it. A dead record is hidden at once,
    // though it keeps its contents until FinishPass.
    return record.serial == id.serial && !record.dead ? &record : nullptr;
}

void Tweens::Kill(Id id, bool complete) {
    const Record* record = Find(id);
    if (record == nullptr) {
        return;
    }
    // A tween that finished and stayed has completed already.
    if (complete && !record->atEnd) {
        Complete(id);
    } else {
        // Runs onKill but not onComplete, which has already run if the tween stands at its end.
        End(id, false);
    }
}

void Tweens::Rewind(Id id, bool play) {
    Record* record = Find(id);
    if (record == nullptr) {
        return;
    }
    // The new version stops any step of this tween that is still on the stack. The run below is
    // taken after the change, so that Reset itself may go on.
    ++record->version;
    const Run run{id, record->version};
    try {
        if (!Reset(run, *record)) {
            return;
        }
    } catch (...) {
        Log::ReportUnhandled(std::current_exception());
        EndQuietly(id);
        return;
    }
    record->elapsed = 0.0;
    record->atEnd = false;
    record->completeRequested = false;
    record->playing = play;
    // A source that is still pending stays, so whoever awaits the tween goes on waiting through
    // the rewind until it next finishes.
    if (record->done && record->done->IsCompleted()) {
        record->done.reset();
    }
}

int Tweens::KillMatching(const std::function<bool(const Record&)>& test, bool complete) {
    // Ids are gathered first, because Kill runs callbacks that may change the running list. One
    // that an earlier kill has already ended is skipped below and not counted.
    std::vector<Id> matches;
    for (const Id id : running) {
        const Record* record = Find(id);
        if (record != nullptr && !record->nested && test(*record)) {
            matches.push_back(id);
        }
    }
    int killed = 0;
    for (const Id id : matches) {
        if (Find(id) != nullptr) {
            Kill(id, complete);
            ++killed;
        }
    }
    return killed;
}

bool Tweens::AnyPlaying(const std::function<bool(const Record&)>& test) const {
    return std::ranges::any_of(running, [&](Id id) {
        const Record* record = Find(id);
        return record != nullptr && !record->nested && record->playing && test(*record);
    });
}

void Tweens::Advance(bool physicsStep) {
    if (running.empty()) {
        return;
    }
    const float gameSeconds = physicsStep ? Clock::physicsStep : clock.GetDeltaTime();
    const float realSeconds = clock.GetRealDeltaTime();
    // Tweens made during the pass join the list behind this count and first move in the next pass.
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied out of the list, which may reallocate when a callback makes a tween.
        const Id id = running[i];
        const Record* record = Find(id);
        if (record == nullptr || record->nested || (record->mode == UpdateMode::Physics) != physicsStep) {
            continue;
        }
        // Checked before the playing flag, so that a paused tween also goes once what it animates
        // or its target is gone.
        if (!IsIntact(*record)) {
            EndQuietly(id);
        } else if (record->playing) {
            Step(id, record->mode == UpdateMode::RealTime ? realSeconds : gameSeconds);
        }
    }
    FinishPass();
}

void Tweens::Step(Id id, double seconds) {
    Record* record = Find(id);
    record->elapsed += seconds;
    if (record->elapsed + closeEnough < record->delay) {
        return;
    }
    const double span = record->GetSpan();
    // The tolerance above lets through an elapsed time just short of the delay, such as 0.4999995
    // of 0.5, which would be negative here without the clamp.
    double time = std::max(record->elapsed - record->delay, 0.0);
    const bool finishing = time + closeEnough >= span;
    if (finishing) {
        // Snaps to the exact end: with a span of 1, a time of 0.9999995 counts as finished and is
        // applied as 1.
        time = span;
    }
    const Run run{id, record->version};
    if (!Bring(run, id, time)) {
        return;
    }
    // Completion was asked for while the record was busy, when Complete could only leave this
    // mark. The tween goes to its end now, without an onUpdate for this step.
    if (record->completeRequested) {
        Complete(id);
        return;
    }
    Invoke(record->onUpdate);
    // onUpdate may have ended or rewound the tween, and a rewound one must not be finished by the
    // step that came before.
    if (IsStill(run) && finishing) {
        Finish(id, record->autoKill);
    }
}

bool Tweens::Bring(const Run& run, Id id, double time) {
    Record& record = *records[id.slot];
    try {
        const BusyScope busy(record);
        if (!record.started) {
            // Set once and kept through rewinds, so the start values are read a single time, when
            // the tween first moves past its delay.
            record.started = true;
            if (record.track) {
                record.track->Begin(record.relative);
            }
        }
        Goto(run, id, time);
    } catch (...) {
        // A getter, a setter or an ease failed: it would fail again at every step, so the tween ends here.
        Log::ReportUnhandled(std::current_exception());
        EndQuietly(run.root);
        return false;
    }
    return IsStill(run);
}

void Tweens::Goto(const Run& run, Id id, double time) {
    Record& record = *records[id.slot];
    if (record.isSequence) {
        GotoSequence(run, record, time);
    } else if (record.track) {
        const Moment moment = MomentOf(record, time);
        // A backwards run follows the same ease curve from its end: a quarter of the way in, the
        // ease is taken at 0.75. Only Incremental passes on the number of the run.
        record.track->Apply(record.EaseAt(moment.backwards ? 1.0F - moment.t : moment.t),
                            record.loopType == LoopType::Incremental ? moment.loop : 0);
    }
}

bool Tweens::GotoSequence(const Run& run, Record& sequence, double time) {
    const Moment moment = MomentOf(sequence, time);
    // Each run that was passed over plays to its end first; a restart then puts the contents back to their start.
    while (sequence.playedLoop < moment.loop) {
        const bool backwards = sequence.loopType == LoopType::Yoyo && sequence.playedLoop % 2 == 1;
        if (!Move(run, sequence, backwards ? 0.0F : sequence.duration)) {
            return false;
        }
        // Worked out before the reset, which sets playedLoop back to 0.
        const int loop = sequence.playedLoop + 1;
        if (sequence.loopType == LoopType::Restart && !Reset(run, sequence)) {
            return false;
        }
        sequence.playedLoop = loop;
    }
    // The ease bends the whole timeline: with a duration of 4, an eased value of 0.25 puts the
    // contents at second 1.
    const float position = sequence.duration * sequence.EaseAt(moment.backwards ? 1.0F - moment.t : moment.t);
    return Move(run, sequence, position);
}

bool Tweens::Move(const Run& run, Record& sequence, float position) {
    const float from = sequence.playedPosition;
    std::vector<Detail::SequenceItem>& items = sequence.items;
    if (position >= from) {
        for (Detail::SequenceItem& item : items) {
            if (item.tween.serial == 0) {
                // The start is left out and the end counts, so a callback at 2 runs on the move
                // from 1 to 2 and not again from 2 to 3. Moving backwards runs none.
                if (from < item.at && item.at <= position) {
                    ReportErrors(item.callback);
                    if (!IsStill(run)) {
                        return false;
                    }
                }
            } else if (item.at <= position && !(records[item.tween.slot]->atEnd && from >= item.at)) {
                // A child already at its end is left alone, unless this move began before the
                // child's start.
                if (!MoveChild(run, item.tween, position - item.at)) {
                    return false;
                }
            }
        }
    } else {
        // Backwards the later contents go first, so that the earlier ones have the last word, as they had forwards.
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            if (item->tween.serial != 0 && item->at < from && records[item->tween.slot]->started) {
                // A move to before the child's start is held at 0, which puts the child back at
                // its beginning: for a child at 3, position 1 gives 0 and not -2.
                if (!MoveChild(run, item->tween, std::max(position - item->at, 0.0F))) {
                    return false;
                }
            }
        }
    }
    // Written last and skipped on the early returns, because a rewind during the move has already
    // set its own position, which must stand.
    sequence.playedPosition = position;
    return true;
}

bool Tweens::MoveChild(const Run& run, Id child, double local) {
    Record& record = *records[child.slot];
    // Inside its delay a child stands at its start values, so moving back into the delay undoes
    // what it had applied.
    if (local + closeEnough < record.delay) {
        return Reset(run, record);
    }
    if (!record.started) {
        record.started = true;
        // Start values are read when the timeline first reaches the child, so they include what
        // earlier contents have done by then.
        if (record.track) {
            record.track->Begin(record.relative);
        }
    }
    const double span = record.GetSpan();
    double time = std::max(local - record.delay, 0.0);
    const bool reached = time + closeEnough >= span;
    if (reached) {
        time = span;
    }
    Goto(run, child, time);
    if (!IsStill(run)) {
        return false;
    }
    Invoke(record.onUpdate);
    if (!IsStill(run)) {
        return false;
    }
    if (!reached) {
        // Leaving the end lets onComplete run again the next time the child gets there.
        record.atEnd = false;
    } else if (!record.atEnd) {
        record.atEnd = true;
        Invoke(record.onComplete);
        if (record.done) {
            record.done->SetResult();
        }
        return IsStill(run);
    }
    return true;
}

bool Tweens::Reset(const Run& run, Record& record) {
    if (!record.started) {
        return true;
    }
    record.atEnd = false;
    if (record.isSequence) {
        // In reverse, so that where several contents change the same value, the earliest one
        // writes last and its start value stays.
        for (auto item = record.items.rbegin(); item != record.items.rend(); ++item) {
            if (item->tween.serial != 0 && !Reset(run, *records[item->tween.slot])) {
                return false;
            }
        }
        record.playedLoop = 0;
        // Before 0, so that a callback placed at 0 counts as passed on the next move.
        record.playedPosition = -1.0F;
    } else if (record.track) {
        record.track->Apply(record.EaseAt(0.0F), 0);
    }
    return IsStill(run);
}

void Tweens::Complete(Id id) {
    Record* record = Find(id);
    // Reached from inside the tween's own step, for example from a setter. Going to the end here
    // would nest one step in another, so Step does it afterwards.
    if (record->busy) {
        record->completeRequested = true;
        return;
    }
    record->completeRequested = false;
    if (record->loops < 0) {
        // An endless tween completes at the end of the run it is in.
        const double time = std::max(record->elapsed - record->delay, 0.0);
        // With duration 2 and 5 seconds played, 2.5 rounds down to 2 and one more makes 3 runs.
        // Storing that as the loop count gives the tween an end to go to.
        const double runs = record->duration > 0.0F ? std::floor(time / record->duration) + 1.0 : 1.0;
        record->loops = static_cast<int>(runs);
    }
    const Run run{id, record->version};
    if (Bring(run, id, record->GetSpan())) {
        // Always kills, whatever autoKill says.
        Finish(id, true);
    }
}

void Tweens::Finish(Id id, bool kill) {
    Record& record = *records[id.slot];
    record.atEnd = true;
    if (kill) {
        End(id, true);
        return;
    }
    // Cleared before onComplete runs, so that a callback which rewinds and plays the tween again
    // is not overruled. In that case the awaiters below are left waiting too.
    record.playing = false;
    const Run run{id, record.version};
    Invoke(record.onComplete);
    if (IsStill(run) && record.done) {
        record.done->SetResult();
    }
}

void Tweens::End(Id id, bool completed) {
    Record& record = *records[id.slot];
    // Marked dead before any callback runs, so one that kills this tween again finds nothing and
    // cannot recurse. The record stays readable until FinishPass.
    Bury(id);
    if (completed) {
        Invoke(record.onComplete);
    }
    // The contents of a sequence hear of its end before it does, and their awaiters go on before its own.
    const auto visit = [this](const auto& self, Record& visited, auto&& action) -> void {
        for (const Detail::SequenceItem& item : visited.items) {
            if (item.tween.serial != 0) {
                self(self, *records[item.tween.slot], action);
            }
        }
        action(visited);
    };
    // Two walks, so that each onKill in the tree has run before the first awaiter goes on.
    visit(visit, record, [](Record& ended) { Invoke(ended.onKill); });
    visit(visit, record, [](Record& ended) {
        if (ended.done) {
            ended.done->SetResult();
        }
    });
}

void Tweens::EndQuietly(Id id) {
    Record& record = *records[id.slot];
    // A setter may end the tween and then throw, which brings Bring here for a record that is
    // already buried. Queuing its slot twice would hand it to two tweens.
    if (record.dead) {
        return;
    }
    Bury(id);
    const auto cancel = [this](const auto& self, Record& cancelled) -> void {
        for (const Detail::SequenceItem& item : cancelled.items) {
            if (item.tween.serial != 0) {
                self(self, *records[item.tween.slot]);
            }
        }
        if (cancelled.done) {
            cancelled.done->Cancel();
        }
    };
    cancel(cancel, record);
}

void Tweens::Bury(Id id) {
    Record& record = *records[id.slot];
    record.dead = true;
    released.push_back(id.slot);
    // Contents have slots of their own and end with their sequence, so the whole tree is queued.
    for (const Detail::SequenceItem& item : record.items) {
        if (item.tween.serial != 0) {
            Bury(item.tween);
        }
    }
}

bool Tweens::IsIntact(const Record& record) const {
    // One lost object anywhere in a sequence makes the whole sequence count as lost.
    return record.animated.IsAlive() && record.target.IsAlive() &&
           std::ranges::all_of(record.items, [this](const Detail::SequenceItem& item) {
               return item.tween.serial == 0 || IsIntact(*records[item.tween.slot]);
           });
}

bool Tweens::IsStill(const Run& run) const {
    const Record* record = Find(run.root);
    // A rewound tween is still found, and only its version tells that the step belongs to an
    // earlier run.
    return record != nullptr && record->version == run.version;
}

void Tweens::FinishPass() {
    std::erase_if(running, [this](Id id) {
        const Record* record = Find(id);
        // A tween that has been put into a sequence leaves the list as well, since its sequence
        // moves it from then on.
        return record == nullptr || record->nested;
    });
    // Freeing a record runs the destructors of what its callbacks hold, which may end more tweens.
    while (!released.empty()) {
        const std::uint32_t slot = released.back();
        released.pop_back();
        // The slot is emptied and listed as free before the old contents are destroyed at the end
        // of this block, so a destructor that makes a tween may already reuse it.
        const Record ended = std::exchange(*records[slot], Record{});
        freeSlots.push_back(slot);
    }
}

}  // namespace Engine
