/*
 * Builds the timeline of a sequence inside its tween record. The public calls choose a time,
 * Editable refuses changes that come too late, and Place checks the tween and inserts it. Two
 * fields of the record steer this: duration is where the next Append goes, and lastPlaced is where
 * the next Join goes.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/tween/tween_record.h"
#include "engine/tween/tweens.h"

namespace Engine {

// Null means the sequence has ended or the handle is empty, and callers then do nothing. A
// sequence that exists but is nested or has begun throws instead.
Detail::TweenRecord* Sequence::Editable() const {
    Detail::TweenRecord* record = Record();
    if (record == nullptr) {
        return nullptr;
    }
    if (record->nested) {
        throw Error("A sequence inside another cannot change: finish building it before adding it.");
    }
    if (record->started || record->elapsed > 0.0) {
        throw Error("A sequence cannot change once it has begun to play: build it in the call that makes it.");
    }
    return record;
}

Sequence Sequence::Append(Tween tween) const {
    if (const Detail::TweenRecord* record = Editable()) {
        return Place(record->duration, tween, nullptr);
    }
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    if (const Detail::TweenRecord* record = Editable()) {
        return Place(record->lastPlaced, tween, nullptr);
    }
    return *this;
}

Sequence Sequence::Insert(float seconds, Tween tween) const {
    return Place(seconds, tween, nullptr);
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (Detail::TweenRecord* record = Editable()) {
        // With a duration of 2, an interval of 1 leaves lastPlaced at 2 and duration at 3: a Join
        // then starts with the gap, an Append after it.
        record->lastPlaced = record->duration;
        record->duration += std::max(seconds, 0.0F);
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (const Detail::TweenRecord* record = Editable()) {
        return Place(record->duration, Tween(), std::move(callback));
    }
    return *this;
}

Sequence Sequence::Place(float seconds, Tween tween, std::function<void()> callback) const {
    Detail::TweenRecord* record = Editable();
    if (record == nullptr) {
        return *this;
    }
    const float at = std::max(seconds, 0.0F);
    float span = 0.0F;
    if (!callback) {
        Detail::TweenRecord* child = Tweens::Current().Find(tween.id);
        if (child == nullptr) {
            throw Error("A tween that has ended, or an empty handle, cannot go into a sequence.");
        }
        if (child == record) {
            throw Error("A sequence cannot contain itself.");
        }
        if (child->nested) {
            throw Error("This tween is in a sequence already: a tween goes into one sequence only.");
        }
        if (child->started || child->elapsed > 0.0) {
            throw Error("Only a tween that has not begun can go into a sequence: add it in the call that makes it.");
        }
        // An endless child has no finite span, so the duration below could not be worked out.
        if (child->loops < 0) {
            throw Error("A tween that loops without end cannot go into a sequence: give it a number of loops.");
        }
        // Marked only after every check has passed, so a refused tween stays usable on its own.
        child->nested = true;
        span = child->delay + static_cast<float>(child->GetSpan());
    }
    // Among items at the same time, the earlier addition plays first.
    const auto later =
        std::ranges::find_if(record->items, [at](const Detail::SequenceItem& item) { return item.at > at; });
    // Inserting before the first later item keeps the list sorted by time. Braced values are
    // evaluated left to right, so the callback is tested before it is moved from.
    record->items.insert(later, Detail::SequenceItem{at, callback ? Detail::TweenId() : tween.id, std::move(callback)});
    record->lastPlaced = at;
    // An item placed inside the timeline does not shorten it: with a duration of 5, a span of 2 at
    // 1 leaves 5.
    record->duration = std::max(record->duration, at + span);
    return *this;
}

}  // namespace Engine
