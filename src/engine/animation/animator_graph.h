#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/model_clips.h"
#include "engine/scene/asset.h"
#include "engine/scene/type_builder.h"

namespace Engine {

/// The number that game code names a parameter or a state by: 32-bit FNV-1a of the name's bytes.
std::int32_t AnimatorHash(std::string_view name);

enum class ParameterKind : std::uint8_t { Float, Bool, Trigger };

struct AnimatorParameter {
    static void Describe(TypeBuilder<AnimatorParameter>& type);

    std::string name;
    ParameterKind kind = ParameterKind::Float;
    float defaultFloat = 0.0F;
    bool defaultBool = false;
};

enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

/// A test of one parameter: If and IfNot for bools and triggers, the comparisons for floats.
struct TransitionCondition {
    static void Describe(TypeBuilder<TransitionCondition>& type);

    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0F;
};

/// A move to another state once every condition holds (and, with an exit time, once the state has played that far).
/// The triggers that it tests are consumed when it is taken.
struct AnimatorTransition {
    static void Describe(TypeBuilder<AnimatorTransition>& type);

    std::string to;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    /// In normalised time of the state left: 1 is the end of its first play. Below 1 on a looping state, it recurs
    /// at that point of every loop.
    float exitTime = 1.0F;
    /// Seconds of the cross-fade, whatever the speeds.
    float duration = 0.25F;
    /// Normalised time at which the new state starts.
    float offset = 0.0F;
};

/// One clip of a 1D blend tree, placed at a value of the tree's parameter.
struct BlendChild {
    static void Describe(TypeBuilder<BlendChild>& type);

    std::string clip;
    float threshold = 0.0F;
};

/// Plays a clip, or blends the clips of `blend` by the float `blendParameter` (thresholds ascending).
struct AnimatorState {
    static void Describe(TypeBuilder<AnimatorState>& type);

    std::string name;
    std::string clip;
    std::string blendParameter;
    std::vector<BlendChild> blend;
    float speed = 1.0F;
    /// A float parameter that multiplies `speed`; empty for none.
    std::string speedParameter;
    /// Overrides the clip's own looping.
    std::optional<bool> looping;
    std::vector<AnimatorTransition> transitions;
};

/// States of which one plays at a time; later layers override the bones that their clips move, by `weight`.
struct AnimatorLayer {
    static void Describe(TypeBuilder<AnimatorLayer>& type);

    std::string name = "Base Layer";
    float weight = 1.0F;
    /// Empty for the first state.
    std::string defaultState;
    std::vector<AnimatorState> states;
    /// Transitions tested before the current state's own, from whatever state plays.
    std::vector<AnimatorTransition> anyState;

    /// -1 when there is none of that name or hash (of the name or of "layer.state").
    int FindState(std::string_view stateName) const;
    int FindState(std::int32_t hash) const;
};

/// An animator's states, parameters and clips, as content:
/// `{"type": "AnimatorGraph", "model": "Models/Imp", "parameters": [...], "layers": [{"states": [...]}]}`. States
/// name clips by `clip`: the animations of `model`, and clips added in code, which win over the model's.
class AnimatorGraph final : public Asset {
public:
    static void Describe(TypeBuilder<AnimatorGraph>& type);

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    ModelClips model;

    /// A clip made in code, which states name by its name.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    /// Null when there is none of that name.
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;

    /// Every state, parameter and clip that the data names must exist, or the graph would silently never move.
    void CheckRead(const DataNode& node) const override;

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
};

}  // namespace Engine
