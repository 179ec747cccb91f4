/*
 * Plays a state graph on the bones and blend shapes under an object. The callback that Attach adds
 * calls Advance on the registered animators: it takes each layer through its transitions, moves
 * the play heads, writes the mixed pose and then calls the events that were passed. Play heads
 * count in normalized time, where 1 is one run of the state's length. The graph is only read;
 * parameters, play heads and fades are built from it by EnsureStarted on first use, so entry
 * points such as GetFloat and Advance call that before they read them.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/async/clock.h"
#include "engine/core/enum_names.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

// Slack for comparing normalized times, as a step worked out to land on an exit point may fall a
// rounding error short of it. ExitReached and StepToNextExit must use the same slack, or a point
// could count as neither reached nor still ahead.
constexpr float epsilon = 1e-5F;
/// Bounds the transitions and exit points that one advance may pass, against a graph that loops at zero time.
constexpr int maxStepsPerAdvance = 256;

// One list for the whole program, built on first use. A Ref in it can be empty, so readers test
// each entry.
std::vector<Ref<Animator>>& Animators() {
    static std::vector<Ref<Animator>> list;
    return list;
}

// Searches depth first, an object before its children, so of several objects with one name the
// first in child order wins. Null means that nothing at or under the root matches.
Object* FindBone(Object& root, std::string_view name) {
    if (name.empty() || root.GetName() == name) {
        return &root;
    }
    for (std::size_t i = 0; i < root.GetChildCount(); ++i) {
        if (Object* found = FindBone(root.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

// floor rounds down below zero too: -0.25 gives 0.75, so a loop played backwards wraps round to
// its end.
float Fraction(float time) {
    return time - std::floor(time);
}

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Field("graph", &Animator::graph).Field("boneRoot", &Animator::boneRoot).Field("speed", &Animator::speed);
}

Animator::~Animator() {
    Disabled();
}

// The callback holds the clock by reference, so the clock must outlive it.
void Animator::Attach(FrameLoop& loop, const Clock& clock) {
    loop.Add(FramePoint::Update, [&clock] {
        // A copy, because event methods may enable, disable or destroy animators and so change the
        // list during the walk. An animator added meanwhile first advances at the next update, and
        // one that is gone or switched off is passed over by the test below.
        const std::vector<Ref<Animator>> animators = Animators();
        for (const Ref<Animator>& animator : animators) {
            if (Animator* live = animator.Get(); live != nullptr && live->IsActiveAndEnabled()) {
                live->Advance(clock.GetDeltaTime());
            }
        }
    });
}

void Animator::Enabled() {
    if (!registered) {
        Animators().emplace_back(*this);
        registered = true;
    }
}

// The destructor calls this as well; the flag makes a second call do nothing. Empty entries are
// swept out together with this animator's own.
void Animator::Disabled() {
    if (registered) {
        std::erase_if(Animators(), [this](const Ref<Animator>& other) { return other.Get() == this || !other; });
        registered = false;
    }
}

// Forgets the run but keeps the slots that Bind has found. With `started` cleared, the next
// EnsureStarted fills parameters and layers from the graph again.
void Animator::OnSpawned() {
    started = false;
    parameters.clear();
    layers.clear();
    pendingEvents.clear();
}

// Parameters.

void Animator::EnsureStarted() const {
    // Without a graph nothing is marked as started, so one that is set later is still picked up.
    if (started || !graph) {
        return;
    }
    started = true;
    for (const AnimatorParameter& parameter : graph->parameters) {
        // Keyed by the hash of the name, the form in which setters, conditions and blends look it
        // up.
        parameters[AnimatorHash(parameter.name)] = {parameter.kind, parameter.defaultFloat, parameter.defaultBool};
    }
    layers.resize(graph->layers.size());
    for (std::size_t i = 0; i < graph->layers.size(); ++i) {
        const AnimatorLayer& layer = graph->layers[i];
        // An unknown default name gives a negative index, which max turns into state 0. A layer
        // without states gets -1, and code that uses a play head's state tests for that first. The
        // last value marks the play head as fresh, for Move.
        const int first = layer.defaultState.empty() ? 0 : layer.FindState(std::string_view(layer.defaultState));
        layers[i].current = {layer.states.empty() ? -1 : std::max(first, 0), 0.0F, true};
    }
}

// The range check for methods that go on to index `layers`. It throws for a missing graph as well
// as for a bad number, so it has to run before the indexing.
const AnimatorLayer& Animator::GetLayer(int layer) const {
    if (!graph || layer < 0 || static_cast<std::size_t>(layer) >= graph->layers.size()) {
        throw Error(Format("Animator on '{0}' has no layer {1}: give it a graph with that many layers.",
                           GetObject().GetName(), layer));
    }
    return graph->layers[static_cast<std::size_t>(layer)];
}

// The lookup for setters. The kind must match as well as the hash, so SetFloat on a Bool parameter
// logs a warning and changes nothing.
Animator::ParameterValue* Animator::FindParameter(std::int32_t hash, ParameterKind kind, std::string_view operation) {
    EnsureStarted();
    const auto found = parameters.find(hash);
    if (found == parameters.end() || found->second.kind != kind) {
        // As a missing parameter is a typo in content, the game goes on without it.
        Log::Warning("Animator on '{0}': {1} names no {2} parameter (hash {3}).", GetObject().GetName(), operation,
                     EnumName(kind), hash);
        return nullptr;
    }
    return &found->second;
}

// The lookup for reading takes a parameter of any kind and gives no warning. On null, GetFloat
// falls back to 0, GetBool to false, and ConditionsHold refuses the transition.
const Animator::ParameterValue* Animator::FindParameter(std::int32_t hash) const {
    EnsureStarted();
    const auto found = parameters.find(hash);
    return found != parameters.end() ? &found->second : nullptr;
}

void Animator::SetFloat(std::int32_t hash, float value) {
    if (ParameterValue* parameter = FindParameter(hash, ParameterKind::Float, "SetFloat")) {
        parameter->number = value;
    }
}

float Animator::GetFloat(std::int32_t hash) const {
    const ParameterValue* parameter = FindParameter(hash);
    return parameter != nullptr ? parameter->number : 0.0F;
}

void Animator::SetBool(std::int32_t hash, bool value) {
    if (ParameterValue* parameter = FindParameter(hash, ParameterKind::Bool, "SetBool")) {
        parameter->flag = value;
    }
}

bool Animator::GetBool(std::int32_t hash) const {
    const ParameterValue* parameter = FindParameter(hash);
    return parameter != nullptr && parameter->flag;
}

// The flag stays up across frames until a transition that names the trigger is taken or
// ResetTrigger lowers it, so a trigger that the present state ignores can still act in a later
// one.
void Animator::SetTrigger(std::int32_t hash) {
    if (ParameterValue* parameter = FindParameter(hash, ParameterKind::Trigger, "SetTrigger")) {
        parameter->flag = true;
    }
}

void Animator::ResetTrigger(std::int32_t hash) {
    if (ParameterValue* parameter = FindParameter(hash, ParameterKind::Trigger, "ResetTrigger")) {
        parameter->flag = false;
    }
}

// States.

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const int index = GetLayer(layer).FindState(state);
    if (index < 0) {
        throw Error(Format("Animator on '{0}' has no state '{1}' in layer {2}.", GetObject().GetName(), state, layer));
    }
    // A fade of zero seconds is a cut: no earlier state is kept to fade out.
    StartState(layer, index, 0.0F, normalizedTime);
}

void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    const int index = GetLayer(layer).FindState(stateHash);
    if (index < 0) {
        throw Error(Format("Animator on '{0}' has no state of hash {1} in layer {2}.", GetObject().GetName(), stateHash,
                           layer));
    }
    StartState(layer, index, 0.0F, normalizedTime);
}

// The fade is given in seconds but the offset is normalized: 0.5 starts the new state halfway
// through, whatever its length.
void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedOffset) {
    const int index = GetLayer(layer).FindState(state);
    if (index < 0) {
        throw Error(Format("Animator on '{0}' has no state '{1}' in layer {2}.", GetObject().GetName(), state, layer));
    }
    StartState(layer, index, seconds, normalizedOffset);
}

void Animator::CrossFade(std::int32_t stateHash, float seconds, int layer, float normalizedOffset) {
    const int index = GetLayer(layer).FindState(stateHash);
    if (index < 0) {
        throw Error(Format("Animator on '{0}' has no state of hash {1} in layer {2}.", GetObject().GetName(), stateHash,
                           layer));
    }
    StartState(layer, index, seconds, normalizedOffset);
}

void Animator::StartState(int layer, int state, float seconds, float normalizedTime) {
    // Has to come before the writes below. A first start after them would fill the layers again
    // and put the default state in place of this one.
    EnsureStarted();
    LayerState& runtime = layers[static_cast<std::size_t>(layer)];
    // An interrupted fade drops the state that was fading out; the one fading in fades out from where it is.
    runtime.previous = seconds > 0.0F ? runtime.current : Playing{};
    // Marked fresh, so that the next Move counts an event lying exactly at the start time.
    runtime.current = {state, normalizedTime, true};
    runtime.fadeElapsed = 0.0F;
    runtime.fadeDuration = std::max(seconds, 0.0F);
}

std::int32_t Animator::GetCurrentStateHash(int layer) const {
    EnsureStarted();
    const AnimatorLayer& described = GetLayer(layer);
    const int state = layers[static_cast<std::size_t>(layer)].current.state;
    return state < 0 ? 0 : AnimatorHash(described.states[static_cast<std::size_t>(state)].name);
}

// Hashes the layer's and the state's name joined by a dot, so state Run in layer Base gives the
// hash of "Base.Run".
std::int32_t Animator::GetCurrentStateFullPathHash(int layer) const {
    const AnimatorLayer& described = GetLayer(layer);
    return AnimatorHash(described.name + "." + GetCurrentStateName(layer));
}

std::string Animator::GetCurrentStateName(int layer) const {
    EnsureStarted();
    const AnimatorLayer& described = GetLayer(layer);
    const int state = layers[static_cast<std::size_t>(layer)].current.state;
    return state < 0 ? std::string() : described.states[static_cast<std::size_t>(state)].name;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    EnsureStarted();
    // Called for its range check alone.
    GetLayer(layer);
    return layers[static_cast<std::size_t>(layer)].current.time;
}

// The length in seconds at the state's present speed: 2 seconds of clip at speed 0.5 give 4. The
// sign of the speed is dropped and the animator's own `speed` is left out. Near speed zero the
// unscaled length comes back, which avoids dividing by almost nothing.
float Animator::GetCurrentStateLength(int layer) const {
    EnsureStarted();
    const AnimatorLayer& described = GetLayer(layer);
    const int state = layers[static_cast<std::size_t>(layer)].current.state;
    if (state < 0) {
        return 0.0F;
    }
    const AnimatorState& current = described.states[static_cast<std::size_t>(state)];
    const float length = GetStateLength(current);
    const float rate = std::abs(GetStateSpeed(current));
    return rate > epsilon ? length / rate : length;
}

bool Animator::IsInTransition(int layer) const {
    EnsureStarted();
    GetLayer(layer);
    const LayerState& runtime = layers[static_cast<std::size_t>(layer)];
    // A finished fade no longer counts, even if the old state has not been cleared yet.
    return runtime.previous.state >= 0 && runtime.fadeElapsed < runtime.fadeDuration;
}

// The clips that a state plays at this moment, with their weights. A clip that the graph does not
// find is left out, so the list may be empty and its weights may add up to less than 1. The
// children of a blend must be sorted by rising threshold, and the graph must be set.
std::vector<Animator::WeightedClip> Animator::GetClips(const AnimatorState& state) const {
    std::vector<WeightedClip> result;
    if (state.blend.empty()) {
        if (auto clip = graph->FindClip(state.clip)) {
            result.push_back({std::move(clip), 1.0F});
        }
        return result;
    }
    const float value = GetFloat(AnimatorHash(state.blendParameter));
    const std::vector<BlendChild>& children = state.blend;
    std::size_t below = 0;
    std::size_t above = 0;
    float t = 0.0F;
    if (value <= children.front().threshold) {
        below = above = 0;
    } else if (value >= children.back().threshold) {
        below = above = children.size() - 1;
    } else {
        // With thresholds 0, 2 and 6 and a value of 3, `above` stops at 2 and `below` is 1; t is
        // (3 - 2) / (6 - 2) = 0.25, so the weights are 0.75 and 0.25. As the value lies above the
        // first threshold here, `above` ends at 1 or more and `below` cannot turn negative.
        while (above < children.size() && children[above].threshold < value) {
            ++above;
        }
        below = above - 1;
        const float span = children[above].threshold - children[below].threshold;
        t = span > 0.0F ? (value - children[below].threshold) / span : 1.0F;
    }
    auto add = [&](std::size_t index, float weight) {
        if (weight <= 0.0F) {
            return;
        }
        if (auto clip = graph->FindClip(children[index].clip)) {
            result.push_back({std::move(clip), weight});
        }
    };
    add(below, below == above ? 1.0F : 1.0F - t);
    if (above != below) {
        add(above, t);
    }
    return result;
}

float Animator::GetStateSpeed(const AnimatorState& state) const {
    const float multiplier = state.speedParameter.empty() ? 1.0F : GetFloat(AnimatorHash(state.speedParameter));
    return state.speed * multiplier;
}

// The clip lengths summed by weight: 1 second at 0.75 and 2 seconds at 0.25 give 1.25. The result
// is above zero in every case, which Move and StepToNextExit need because they divide by it.
float Animator::GetStateLength(const AnimatorState& state) const {
    float length = 0.0F;
    for (const WeightedClip& entry : GetClips(state)) {
        length += entry.clip->length * entry.weight;
    }
    // A state without a clip still takes a second, so that exit times pass.
    return length > epsilon ? length : 1.0F;
}

// A setting on the state wins over its clips. Without one the first clip listed decides, in a
// blend the one of lower threshold, and a state without clips does not loop.
bool Animator::IsLooping(const AnimatorState& state) const {
    if (state.looping.has_value()) {
        return *state.looping;
    }
    const std::vector<WeightedClip> clips = GetClips(state);
    return !clips.empty() && clips.front().clip->looping;
}

// Transitions.

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    // Every condition has to hold, so a transition without conditions passes here at once and
    // waits for its exit time alone, if it has one.
    for (const TransitionCondition& condition : transition.conditions) {
        const ParameterValue* parameter = FindParameter(AnimatorHash(condition.parameter));
        if (parameter == nullptr) {
            return false;
        }
        const float number = parameter->number;
        bool holds = false;
        // If and IfNot read the flag and so serve triggers as well as bools; the other modes read
        // the number.
        switch (condition.mode) {
            case ConditionMode::If:
                holds = parameter->flag;
                break;
            case ConditionMode::IfNot:
                holds = !parameter->flag;
                break;
            case ConditionMode::Greater:
                holds = number > condition.threshold;
                break;
            case ConditionMode::Less:
                holds = number < condition.threshold;
                break;
            case ConditionMode::Equals:
                holds = number == condition.threshold;
                break;
            case ConditionMode::NotEqual:
                holds = number != condition.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Runs once all conditions have held, so a transition refused for any reason leaves its triggers
// up. Layers share the parameters and advance in order: a trigger used up by one layer is already
// down when the next one looks.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const TransitionCondition& condition : transition.conditions) {
        const auto found = parameters.find(AnimatorHash(condition.parameter));
        if (found != parameters.end() && found->second.kind == ParameterKind::Trigger) {
            found->second.flag = false;
        }
    }
}

bool Animator::ExitReached(const AnimatorState& state, const Playing& playing,
                           const AnimatorTransition& transition) const {
    if (!transition.hasExitTime) {
        return true;
    }
    if (IsLooping(state) && transition.exitTime < 1.0F) {
        return Fraction(playing.time + epsilon) >= transition.exitTime;
    }
    return playing.time + epsilon >= transition.exitTime;
}

// Takes at most one transition, the first that passes. Any-state transitions are tried before the
// state's own, so they win when both are ready, and within each list the order of the data
// decides.
bool Animator::TakeTransition(int layerIndex) {
    const AnimatorLayer& layer = GetLayer(layerIndex);
    LayerState& runtime = layers[static_cast<std::size_t>(layerIndex)];
    if (runtime.current.state < 0) {
        return false;
    }
    const AnimatorState& state = layer.states[static_cast<std::size_t>(runtime.current.state)];
    // An unknown target is passed over. Exit times count for the state's own transitions alone;
    // one from any state acts as soon as its conditions hold.
    auto take = [&](const AnimatorTransition& transition, bool fromAny) {
        const int target = layer.FindState(std::string_view(transition.to));
        // An any-state transition never restarts the state that plays, or it would restart it every frame.
        if (target < 0 || (fromAny && target == runtime.current.state) || !ConditionsHold(transition) ||
            (!fromAny && !ExitReached(state, runtime.current, transition))) {
            return false;
        }
        ConsumeTriggers(transition);
        StartState(layerIndex, target, transition.duration, transition.offset);
        return true;
    };
    for (const AnimatorTransition& transition : layer.anyState) {
        if (take(transition, true)) {
            return true;
        }
    }
    for (const AnimatorTransition& transition : state.transitions) {
        if (take(transition, false)) {
            return true;
        }
    }
    return false;
}

// Cuts an advance short at the nearest exit point ahead, so that a transition begins there and not
// at the end of a long frame. Transitions whose conditions fail now do not shorten the step.
float Animator::StepToNextExit(const AnimatorLayer& layer, const LayerState& runtime, float seconds) const {
    if (runtime.current.state < 0) {
        return seconds;
    }
    const AnimatorState& state = layer.states[static_cast<std::size_t>(runtime.current.state)];
    // Normalized time per second. When the play head stands still or runs backwards, no exit point
    // is looked for and the whole time is used.
    const float rate = GetStateSpeed(state) * speed / GetStateLength(state);
    if (rate <= epsilon) {
        return seconds;
    }
    float step = seconds;
    const float now = runtime.current.time;
    for (const AnimatorTransition& transition : state.transitions) {
        if (!transition.hasExitTime || !ConditionsHold(transition)) {
            continue;
        }
        float point = transition.exitTime;
        if (IsLooping(state) && transition.exitTime < 1.0F) {
            // With an exit time of 0.75 and the play head at 2.9, this cycle's point, 2.75, is
            // behind, so the next is 3.75. At a rate of 0.5 per second it lies 0.85 / 0.5 = 1.7
            // seconds ahead.
            point = std::floor(now) + transition.exitTime;
            if (point <= now + epsilon) {
                point += 1.0F;
            }
        } else if (point <= now + epsilon) {
            // A point that comes once and is already behind must not shorten the step to nothing.
            continue;
        }
        step = std::min(step, (point - now) / rate);
    }
    return step;
}

// Play heads and events.

void Animator::Move(const AnimatorLayer& layer, Playing& playing, float seconds) {
    if (playing.state < 0) {
        return;
    }
    const AnimatorState& state = layer.states[static_cast<std::size_t>(playing.state)];
    const float from = playing.time;
    // Turns seconds into normalized time: half a second at a total speed of 2, in a state of 4
    // seconds, adds 0.25.
    const float to = from + seconds * GetStateSpeed(state) * speed / GetStateLength(state);
    const bool fresh = playing.fresh;
    playing.time = to;
    playing.fresh = false;
    // Backward play calls no events, and neither does a step of no length, except the first one of
    // a state, which may stand right on an event.
    if (to < from || (to == from && !fresh)) {
        return;
    }
    // Events come from the heaviest clip of a blend, so that a blend of two attacks strikes once.
    const std::vector<WeightedClip> clips = GetClips(state);
    const auto heaviest =
        std::max_element(clips.begin(), clips.end(), [](const auto& a, const auto& b) { return a.weight < b.weight; });
    if (heaviest == clips.end() || heaviest->clip->events.empty()) {
        return;
    }
    const std::shared_ptr<const AnimationClip>& clip = heaviest->clip;
    const float length = std::max(clip->length, epsilon);
    // The range leaves out `from` and includes `to`, so an event on the border of two steps is
    // called once. A fresh play head includes `from` too, or an event at time 0 would be missed on
    // entering the state.
    auto passed = [&](float at) { return (fresh ? at >= from : at > from) && at <= to; };
    if (IsLooping(state)) {
        // Checks each cycle that the step touches. For an event at 0.25 and a step from 0.9 to
        // 2.3, cycle 0 gives 0.25, which is behind, while cycles 1 and 2 give 1.25 and 2.25, so
        // the event is queued twice.
        for (float cycle = std::floor(from); cycle <= std::floor(to); cycle += 1.0F) {
            for (const AnimationEvent& event : clip->events) {
                if (passed(cycle + event.time / length)) {
                    // The shared clip goes along with the event's address, which points into it,
                    // so that the address stays valid until CallEvents.
                    pendingEvents.push_back({&event, clip});
                }
            }
        }
        return;
    }
    for (const AnimationEvent& event : clip->events) {
        // An event set later than the clip's length counts as standing at its end: 3 seconds in a
        // clip of 2 gives 1, not 1.5.
        if (passed(std::min(event.time / length, 1.0F))) {
            pendingEvents.push_back({&event, clip});
        }
    }
}

// Splits the time at exit points: take a transition if one is ready, otherwise play up to the next
// exit point, then go on with what is left. If the bound on steps is reached first, the rest of
// the time is dropped.
void Animator::AdvanceLayer(int layerIndex, float seconds) {
    const AnimatorLayer& layer = GetLayer(layerIndex);
    LayerState& runtime = layers[static_cast<std::size_t>(layerIndex)];
    float remaining = seconds;
    bool transitioned = false;
    for (int i = 0; i < maxStepsPerAdvance; ++i) {
        // One transition per moment: a chain of them waits for time to pass.
        if (!transitioned && TakeTransition(layerIndex)) {
            transitioned = true;
            continue;
        }
        const float step = StepToNextExit(layer, runtime, remaining);
        Move(layer, runtime.current, step);
        if (runtime.previous.state >= 0) {
            // The state that fades out keeps playing, so its motion does not freeze and its events
            // are still called.
            Move(layer, runtime.previous, step);
            runtime.fadeElapsed += step;
            if (runtime.fadeElapsed >= runtime.fadeDuration) {
                runtime.previous = {};
            }
        }
        remaining -= step;
        transitioned = false;
        if (remaining <= 0.0F) {
            // A last look at the end of the time, so that a cut whose exit point was just reached
            // shows in this frame's pose and not in the next.
            TakeTransition(layerIndex);
            break;
        }
    }
}

void Animator::Advance(float seconds) {
    EnsureStarted();
    if (!graph) {
        return;
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        AdvanceLayer(static_cast<int>(i), seconds);
    }
    // The pose is written before events are called, so a receiver that reads a bone finds this
    // frame's placement.
    Pose();
    CallEvents();
}

void Animator::CallEvents() {
    std::vector<PendingEvent> events;
    // Emptied before the first call, so that a receiver which advances this animator again fills a
    // new list and not the one being walked.
    events.swap(pendingEvents);
    Object& object = GetObject();
    for (const PendingEvent& pending : events) {
        bool received = false;
        // A receiver may destroy components of the object, so each is found again by index.
        for (std::size_t i = 0; i < object.GetComponents().size(); ++i) {
            Component& component = *object.GetComponents()[i];
            void* address = component.GetType().FromComponent(component);
            const MethodInfo* method = component.GetType().FindMethod(pending.event->method, address);
            if (method == nullptr) {
                continue;
            }
            received = true;
            // Caught for each receiver apart: a failure is reported, and the other components and
            // events still get their turn.
            try {
                method->Invoke(address, pending.event->argument);
            } catch (...) {
                Log::ReportUnhandled(std::current_exception());
            }
        }
        if (!received) {
            Log::Warning("Animation event '{0}' of clip '{1}' has no receiver on '{2}'.", pending.event->method,
                         pending.clip->name, object.GetName());
        }
    }
}

// Pose.

const Animator::ClipBinding& Animator::Bind(const std::shared_ptr<const AnimationClip>& clip) {
    // A clip's tracks are looked up once and the result is kept, misses included. The stored lists
    // run parallel to the clip's tracks, with -1 for a track that has no target. Clips that move
    // the same bone share one slot, which is what lets Sample mix them.
    const auto found = clipBindings.find(clip.get());
    if (found != clipBindings.end()) {
        return found->second;
    }
    Object& root = boneRoot ? boneRoot->GetObject() : GetObject();
    ClipBinding binding;
    for (const BoneTrack& track : clip->bones) {
        Object* bone = FindBone(root, track.bone);
        int index = -1;
        if (bone != nullptr) {
            Transform& transform = bone->GetTransform();
            const auto same = std::find_if(bones.begin(), bones.end(), [&](const BoneBinding& other) {
                return other.transform.Get() == &transform;
            });
            // For a bone not seen before, `same` is the end, so the index equals the present size,
            // which is the slot that push_back fills next. Indexes stay right when the vector
            // grows, where pointers would not.
            index = static_cast<int>(same - bones.begin());
            if (same == bones.end()) {
                bones.push_back({transform, {}, {}, {}, 0.0F, {}, {}, {}, false});
            }
        }
        binding.bones.push_back(index);
    }
    for (const BlendShapeTrack& track : clip->blendShapes) {
        Object* bone = FindBone(root, track.bone);
        SkinnedMeshRenderer* renderer = bone != nullptr ? bone->GetComponent<SkinnedMeshRenderer>() : nullptr;
        int index = -1;
        if (renderer != nullptr && renderer->GetSharedMesh()) {
            const int shape = renderer->GetSharedMesh()->FindBlendShape(track.shape);
            const auto same = std::find_if(shapes.begin(), shapes.end(), [&](const ShapeBinding& other) {
                return other.renderer.Get() == renderer && other.shape == shape;
            });
            // A shape that the mesh lacks gets -1 and no slot, so Sample skips its track.
            index = shape < 0 ? -1 : static_cast<int>(same - shapes.begin());
            if (shape >= 0 && same == shapes.end()) {
                shapes.push_back({*renderer, shape, 0.0F, 0.0F, 0.0F, false});
            }
        }
        binding.shapes.push_back(index);
    }
    return clipBindings.emplace(clip.get(), std::move(binding)).first->second;
}

// Adds one state's share to the slots that its clips move. Pose sets the slot weights to zero for
// each layer first, as they tell how much has been mixed in so far.
void Animator::Sample(const AnimatorState& state, const Playing& playing, float weight) {
    const bool looping = IsLooping(state);
    // A loop wraps and other states hold their ends. At 2.25 a clip of 2 seconds is read at 0.5
    // seconds when looping, else at 2.
    const float cycle = looping ? Fraction(playing.time) : std::clamp(playing.time, 0.0F, 1.0F);
    for (const WeightedClip& entry : GetClips(state)) {
        const float share = weight * entry.weight;
        if (share <= 0.0F) {
            continue;
        }
        const AnimationClip& clip = *entry.clip;
        const ClipBinding& binding = Bind(entry.clip);
        // All clips of a blend share one cycle, so they keep in step: at 0.5 a walk of 1 second is
        // read at 0.5 and a run of 0.6 seconds at 0.3.
        const float time = cycle * clip.length;
        for (std::size_t i = 0; i < clip.bones.size(); ++i) {
            if (binding.bones[i] < 0) {
                continue;
            }
            BoneBinding& bone = bones[static_cast<std::size_t>(binding.bones[i])];
            const BoneTrack& track = clip.bones[i];
            const Transform& transform = *bone.transform;
            // A channel without keys puts in the bone's present local value, as the slot is
            // written back as a whole.
            const Vector3 position =
                track.translation.IsEmpty() ? transform.GetLocalPosition() : track.translation.Sample(time);
            const Quaternion rotation =
                track.rotation.IsEmpty() ? transform.GetLocalRotation() : track.rotation.Sample(time);
            const Vector3 scale = track.scale.IsEmpty() ? transform.GetLocalScale() : track.scale.Sample(time);
            // A running weighted average, so that the weights need not add up to 1.
            const float t = share / (bone.weight + share);
            // The first value is taken whole, since nothing is there to mix with. After a share of
            // 0.5, one of 0.25 gets t = 0.25 / 0.75, a third, which is the mean weighted 2 to 1.
            bone.position = bone.weight == 0.0F ? position : glm::mix(bone.position, position, t);
            bone.rotation = bone.weight == 0.0F ? rotation : Slerp(bone.rotation, rotation, t);
            bone.scale = bone.weight == 0.0F ? scale : glm::mix(bone.scale, scale, t);
            bone.weight += share;
        }
        for (std::size_t i = 0; i < clip.blendShapes.size(); ++i) {
            if (binding.shapes[i] < 0) {
                continue;
            }
            ShapeBinding& shape = shapes[static_cast<std::size_t>(binding.shapes[i])];
            const float value = clip.blendShapes[i].weights.Sample(time);
            const float t = share / (shape.weight + share);
            shape.value = shape.weight == 0.0F ? value : shape.value + (value - shape.value) * t;
            shape.weight += share;
        }
    }
}

void Animator::Pose() {
    for (BoneBinding& bone : bones) {
        bone.posed = false;
    }
    for (ShapeBinding& shape : shapes) {
        shape.posed = false;
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const AnimatorLayer& layer = graph->layers[i];
        const LayerState& runtime = layers[i];
        // Weights start anew for each layer, so its states mix among themselves first. `posed`
        // lasts the whole frame and tells whether a lower layer has already set the slot. Slots
        // that Bind adds during this loop start with both cleared.
        for (BoneBinding& bone : bones) {
            bone.weight = 0.0F;
        }
        for (ShapeBinding& shape : shapes) {
            shape.weight = 0.0F;
        }
        // At 0.1 seconds into a fade of 0.4 this is 0.25: the old state weighs 0.75 and the new
        // one 0.25. A bone that just one of them moves takes that state's value in full, as the
        // average divides by the weight that arrived.
        const float fade = runtime.previous.state >= 0 && runtime.fadeDuration > 0.0F
                               ? std::clamp(runtime.fadeElapsed / runtime.fadeDuration, 0.0F, 1.0F)
                               : 1.0F;
        if (runtime.previous.state >= 0 && fade < 1.0F) {
            Sample(layer.states[static_cast<std::size_t>(runtime.previous.state)], runtime.previous, 1.0F - fade);
        }
        if (runtime.current.state >= 0) {
            Sample(layer.states[static_cast<std::size_t>(runtime.current.state)], runtime.current, fade);
        }
        // The first layer counts in full, whatever its weight says.
        const float layerWeight = i == 0 ? 1.0F : std::clamp(layer.weight, 0.0F, 1.0F);
        for (BoneBinding& bone : bones) {
            if (bone.weight <= 0.0F) {
                continue;
            }
            // Mixes when a lower layer has set the bone and this one is partial: at weight 0.5, 10
            // below and 30 here give 20. At full weight, or with nothing beneath, this layer's
            // value is used as it is.
            const bool over = bone.posed && layerWeight < 1.0F;
            bone.finalPosition = over ? glm::mix(bone.finalPosition, bone.position, layerWeight) : bone.position;
            bone.finalRotation = over ? Slerp(bone.finalRotation, bone.rotation, layerWeight) : bone.rotation;
            bone.finalScale = over ? glm::mix(bone.finalScale, bone.scale, layerWeight) : bone.scale;
            bone.posed = true;
        }
        for (ShapeBinding& shape : shapes) {
            if (shape.weight <= 0.0F) {
                continue;
            }
            const bool over = shape.posed && layerWeight < 1.0F;
            shape.finalValue = over ? shape.finalValue + (shape.value - shape.finalValue) * layerWeight : shape.value;
            shape.posed = true;
        }
    }
    for (BoneBinding& bone : bones) {
        // The bone's transform may be gone since it was bound, hence the test. Bones that no layer
        // posed this frame are not written, so they keep their placement.
        if (Transform* transform = bone.transform.Get(); transform != nullptr && bone.posed) {
            transform->SetLocalPosition(bone.finalPosition);
            transform->SetLocalRotation(bone.finalRotation);
            transform->SetLocalScale(bone.finalScale);
        }
    }
    for (ShapeBinding& shape : shapes) {
        // The same two tests for shapes: the renderer must still exist, and a weight that no clip
        // moved is left alone.
        if (SkinnedMeshRenderer* renderer = shape.renderer.Get(); renderer != nullptr && shape.posed) {
            renderer->SetBlendShapeWeight(shape.shape, shape.finalValue);
        }
    }
}

}  // namespace Engine
