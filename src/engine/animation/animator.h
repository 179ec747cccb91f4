#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_graph.h"
#include "engine/assets/pool.h"
#include "engine/assets/settings_asset.h"
#include "engine/scene/component.h"

namespace Engine {

class Clock;
class FrameLoop;
class SkinnedMeshRenderer;
class Transform;

/// Plays an AnimatorGraph on the bones under `boneRoot`: it moves them at the frame's Update point, after the
/// components' updates and before the tweens' registration order decides otherwise (see Animator::Attach), and
/// calls its clips' events by name on its own object. Nothing of this depends on drawing: events fire off screen and
/// without a renderer, and a long frame fires every event that it passes, in order. Disabling it freezes the pose
/// and the play head, so that a ragdoll can take over the bones. Spawned from the pool it starts afresh each time.
class Animator final : public Component, public IPooled {
public:
    static void Describe(TypeBuilder<Animator>& type);

    ~Animator() override;

    std::shared_ptr<const AnimatorGraph> graph;
    /// Where bones are looked for by name; empty for the animator's own object.
    Ref<Transform> boneRoot;

    void SetFloat(std::string_view name, float value) { SetFloat(AnimatorHash(name), value); }
    void SetFloat(std::int32_t hash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(AnimatorHash(name)); }
    float GetFloat(std::int32_t hash) const;
    void SetBool(std::string_view name, bool value) { SetBool(AnimatorHash(name), value); }
    void SetBool(std::int32_t hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(AnimatorHash(name)); }
    bool GetBool(std::int32_t hash) const;
    /// Stays set until a transition that tests it is taken, or until it is reset.
    void SetTrigger(std::string_view name) { SetTrigger(AnimatorHash(name)); }
    void SetTrigger(std::int32_t hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(AnimatorHash(name)); }
    void ResetTrigger(std::int32_t hash);

    /// Starts the state at once from `normalizedTime`, also when it is the current one, so that its events fire again.
    /// Throws Error for a state that the layer lacks.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0F);
    /// By the hash of the state's name or of its full path ("Base Layer.Attack").
    void Play(std::int32_t stateHash, int layer = 0, float normalizedTime = 0.0F);
    /// Blends to the state over `seconds`, starting it at `normalizedOffset`.
    void CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedOffset = 0.0F);
    void CrossFade(std::int32_t stateHash, float seconds, int layer = 0, float normalizedOffset = 0.0F);

    /// The hash of the current state's name; 0 without a graph.
    std::int32_t GetCurrentStateHash(int layer = 0) const;
    /// The hash of "layer.state".
    std::int32_t GetCurrentStateFullPathHash(int layer = 0) const;
    std::string GetCurrentStateName(int layer = 0) const;
    /// Plays of the current state so far: 0.5 is half way through the first, 2 the end of the second.
    float GetCurrentNormalizedTime(int layer = 0) const;
    /// Seconds of one play of the current state at its speed; at speed 0 its length at speed 1, so never infinite.
    float GetCurrentStateLength(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    /// Multiplies every state's speed.
    float GetSpeed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    /// Moves the play heads by `seconds`, takes the transitions due, poses the bones, then calls the events passed.
    void Advance(float seconds);

    /// Advances every enabled animator at the loop's Update point by the clock's game time.
    static void Attach(FrameLoop& loop, const Clock& clock);

    /// As a new instance: the parameters at their defaults and every layer at the start of its default state, whose
    /// events then fire again.
    void OnSpawned() override;
    /// Inactive in the pool, it neither moves nor calls events; the next spawn starts it afresh.
    void OnDespawned() override {}

protected:
    void Enabled() override;
    void Disabled() override;

private:
    struct ParameterValue {
        ParameterKind kind = ParameterKind::Float;
        float number = 0.0F;
        bool flag = false;
    };
    struct Playing {
        int state = -1;
        /// Normalised time; grows past 1 for a state that does not loop, whose pose then holds its end.
        float time = 0.0F;
        /// True until the head first moves, so that events at the start time fire.
        bool fresh = true;
    };
    struct LayerState {
        Playing current;
        Playing previous;
        float fadeElapsed = 0.0F;
        float fadeDuration = 0.0F;
    };
    /// A bone's pose of the layer being sampled (weighted as it goes), and of the layers so far.
    struct BoneBinding {
        Ref<Transform> transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        float weight = 0.0F;
        Vector3 finalPosition;
        Quaternion finalRotation;
        Vector3 finalScale;
        bool posed = false;
    };
    struct ShapeBinding {
        Ref<SkinnedMeshRenderer> renderer;
        int shape = -1;
        float value = 0.0F;
        float weight = 0.0F;
        float finalValue = 0.0F;
        bool posed = false;
    };
    /// A clip's tracks as indices into the bindings, -1 for a bone that is missing.
    struct ClipBinding {
        std::vector<int> bones;
        std::vector<int> shapes;
    };
    struct PendingEvent {
        const AnimationEvent* event;
        std::shared_ptr<const AnimationClip> clip;
    };
    struct WeightedClip {
        std::shared_ptr<const AnimationClip> clip;
        float weight;
    };

    void EnsureStarted() const;
    const AnimatorLayer& GetLayer(int layer) const;
    ParameterValue* FindParameter(std::int32_t hash, ParameterKind kind, std::string_view operation);
    const ParameterValue* FindParameter(std::int32_t hash) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    void StartState(int layer, int state, float seconds, float normalizedTime);

    std::vector<WeightedClip> GetClips(const AnimatorState& state) const;
    float GetStateSpeed(const AnimatorState& state) const;
    float GetStateLength(const AnimatorState& state) const;
    bool IsLooping(const AnimatorState& state) const;
    bool ExitReached(const AnimatorState& state, const Playing& playing, const AnimatorTransition& transition) const;
    bool TakeTransition(int layer);
    float StepToNextExit(const AnimatorLayer& layer, const LayerState& runtime, float seconds) const;
    void Move(const AnimatorLayer& layer, Playing& playing, float seconds);
    void AdvanceLayer(int layer, float seconds);

    const ClipBinding& Bind(const std::shared_ptr<const AnimationClip>& clip);
    void Sample(const AnimatorState& state, const Playing& playing, float weight);
    void Pose();
    void CallEvents();

    float speed = 1.0F;
    mutable bool started = false;
    mutable std::map<std::int32_t, ParameterValue> parameters;
    mutable std::vector<LayerState> layers;
    std::map<const AnimationClip*, ClipBinding> clipBindings;
    std::vector<BoneBinding> bones;
    std::vector<ShapeBinding> shapes;
    std::vector<PendingEvent> pendingEvents;
    bool registered = false;
};

}  // namespace Engine
