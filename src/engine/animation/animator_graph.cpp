#include "engine/animation/animator_graph.h"

namespace Engine {

std::int32_t AnimatorHash(std::string_view name) {
    std::uint32_t hash = 2166136261U;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619U;
    }
    return static_cast<std::int32_t>(hash);
}

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& type) {
    type.Field("name", &AnimatorParameter::name)
        .Field("kind", &AnimatorParameter::kind)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
}

void TransitionCondition::Describe(TypeBuilder<TransitionCondition>& type) {
    type.Field("parameter", &TransitionCondition::parameter)
        .Field("mode", &TransitionCondition::mode)
        .Field("threshold", &TransitionCondition::threshold);
}

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& type) {
    type.Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration)
        .Field("offset", &AnimatorTransition::offset);
}

void BlendChild::Describe(TypeBuilder<BlendChild>& type) {
    type.Field("clip", &BlendChild::clip).Field("threshold", &BlendChild::threshold);
}

void AnimatorState::Describe(TypeBuilder<AnimatorState>& type) {
    type.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("blendParameter", &AnimatorState::blendParameter)
        .Field("blend", &AnimatorState::blend)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("looping", &AnimatorState::looping)
        .Field("transitions", &AnimatorState::transitions);
}

void AnimatorLayer::Describe(TypeBuilder<AnimatorLayer>& type) {
    type.Field("name", &AnimatorLayer::name)
        .Field("weight", &AnimatorLayer::weight)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("anyState", &AnimatorLayer::anyState);
}

int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorLayer::FindState(std::int32_t hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (AnimatorHash(states[i].name) == hash || AnimatorHash(name + "." + states[i].name) == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AnimatorGraph::Describe(TypeBuilder<AnimatorGraph>& type) {
    type.Field("model", &AnimatorGraph::model)
        .Field("parameters", &AnimatorGraph::parameters)
        .Field("layers", &AnimatorGraph::layers);
}

void AnimatorGraph::AddClip(std::shared_ptr<const AnimationClip> clip) {
    std::string key = clip->name;
    clips[std::move(key)] = std::move(clip);
}

std::shared_ptr<const AnimationClip> AnimatorGraph::FindClip(std::string_view name) const {
    if (const auto found = clips.find(name); found != clips.end()) {
        return found->second;
    }
    const auto fromModel =
        std::ranges::find(model.clips, name, [](const auto& clip) { return std::string_view(clip->name); });
    return fromModel != model.clips.end() ? *fromModel : nullptr;
}

}  // namespace Engine
