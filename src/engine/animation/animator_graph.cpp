/*
 * Names the data keys that an animator graph is read by, and looks up its states and clips. The
 * Describe functions tie keys to fields; CheckRead then walks the same data beside the filled
 * fields, so that an unknown name is reported at the node that holds it. States are found by text
 * or by AnimatorHash. CheckRead repeats keys such as "to" and "states", so a key renamed in a
 * Describe must be renamed there too.
 */
#include "engine/animation/animator_graph.h"

#include "engine/core/data.h"
#include "engine/core/text.h"

namespace Engine {

// Case matters: "a" gives 0xE40C292C, returned as -468965076. The product is meant to wrap modulo
// 2^32, which unsigned arithmetic defines, so the sign comes in only with the cast at the end.
std::int32_t AnimatorHash(std::string_view name) {
    std::uint32_t hash = 2166136261U;
    for (const char c : name) {
        // A plain char may be signed: without the cast the byte 0xC3 could widen to 0xFFFFFFC3,
        // and names outside ASCII would hash differently from platform to platform.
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

// Compares case-sensitively and returns the first match, so the later of two states with the same
// name is not found this way.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Hashes the names anew on every call, and joins the full path only when the bare name does not
// match. In the layer "Base Layer", the state "Attack" is found by the hash of "Attack" or of
// "Base Layer.Attack". The first state that matches either way wins.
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

// The clip must not be null, as its name is read here. A clip added earlier under that name is
// replaced.
void AnimatorGraph::AddClip(std::shared_ptr<const AnimationClip> clip) {
    std::string key = clip->name;
    clips[std::move(key)] = std::move(clip);
}

// The map's std::less<> lets it be searched by the view without building a string. Of the model's
// clips, the first with that name is returned.
std::shared_ptr<const AnimationClip> AnimatorGraph::FindClip(std::string_view name) const {
    if (const auto found = clips.find(name); found != clips.end()) {
        return found->second;
    }
    const auto fromModel =
        std::ranges::find(model.clips, name, [](const auto& clip) { return std::string_view(clip->name); });
    return fromModel != model.clips.end() ? *fromModel : nullptr;
}

// Fields and data nodes are walked by the same index, up to the end of the shorter list, so item i
// of one must stand for item i of the other. This has to run once the fields, the model included,
// are filled.
void AnimatorGraph::CheckRead(const DataNode& node) const {
    std::vector<std::string> parameterNames;
    parameterNames.reserve(parameters.size());
    for (const AnimatorParameter& parameter : parameters) {
        parameterNames.push_back(parameter.name);
    }
    // `found` is dereferenced after the first test, so this relies on Fail not returning.
    const auto checkParameter = [&](const DataNode& at, std::string_view name, bool floatOnly) {
        const auto found = std::ranges::find(parameters, name, &AnimatorParameter::name);
        if (found == parameters.end()) {
            at.Fail("There is no parameter \"{0}\"; the graph has {1}.", name,
                    parameterNames.empty() ? std::string("none") : Join(parameterNames, ", "));
        }
        if (floatOnly && found->kind != ParameterKind::Float) {
            at.Fail("The parameter \"{0}\" is not a float.", name);
        }
    };
    // An empty name passes, and so does every name while no model is set, since AddClip may supply
    // the clip later. With a model set, the clip must be there by the time of this check.
    const auto checkClip = [&](const DataNode& at, const std::string& name) {
        if (!name.empty() && !model.path.empty() && FindClip(name) == nullptr) {
            std::vector<std::string> clipNames;
            clipNames.reserve(model.clips.size());
            for (const auto& clip : model.clips) {
                clipNames.push_back(clip->name);
            }
            at.Fail("The model \"{0}\" has no clip \"{1}\"; it has {2}.", model.path, name,
                    clipNames.empty() ? std::string("none") : Join(clipNames, ", "));
        }
    };
    const std::vector<DataNode> layerNodes = node.Has("layers") ? node["layers"].GetItems() : std::vector<DataNode>{};
    for (std::size_t l = 0; l < layers.size() && l < layerNodes.size(); ++l) {
        const AnimatorLayer& layer = layers[l];
        const DataNode& layerNode = layerNodes[l];
        std::vector<std::string> stateNames;
        stateNames.reserve(layer.states.size());
        for (const AnimatorState& state : layer.states) {
            stateNames.push_back(state.name);
        }
        // Looks in this layer alone, so a transition cannot name a state of another layer.
        const auto checkState = [&](const DataNode& at, const std::string& name) {
            if (layer.FindState(std::string_view(name)) < 0) {
                at.Fail("There is no state \"{0}\" in the layer \"{1}\"; it has {2}.", name, layer.name,
                        stateNames.empty() ? std::string("none") : Join(stateNames, ", "));
            }
        };
        const auto checkTransitions = [&](const DataNode& listNode, const std::vector<AnimatorTransition>& list) {
            const std::vector<DataNode> items = listNode.GetItems();
            for (std::size_t t = 0; t < list.size() && t < items.size(); ++t) {
                if (items[t].Has("to")) {
                    checkState(items[t]["to"], list[t].to);
                } else {
                    items[t].Fail("A transition names the state that it goes \"to\".");
                }
                const std::vector<DataNode> conditions =
                    items[t].Has("conditions") ? items[t]["conditions"].GetItems() : std::vector<DataNode>{};
                for (std::size_t c = 0; c < list[t].conditions.size() && c < conditions.size(); ++c) {
                    // Reports at the "parameter" value, or at the whole condition when that key is
                    // left out. Bools and triggers are allowed, hence false.
                    checkParameter(conditions[c].Has("parameter") ? conditions[c]["parameter"] : conditions[c],
                                   list[t].conditions[c].parameter, false);
                }
            }
        };
        // The field is empty unless the data names a state, so the key is read without asking Has
        // first.
        if (!layer.defaultState.empty()) {
            checkState(layerNode["defaultState"], layer.defaultState);
        }
        if (layerNode.Has("anyState")) {
            checkTransitions(layerNode["anyState"], layer.anyState);
        }
        const std::vector<DataNode> stateNodes =
            layerNode.Has("states") ? layerNode["states"].GetItems() : std::vector<DataNode>{};
        for (std::size_t s = 0; s < layer.states.size() && s < stateNodes.size(); ++s) {
            const AnimatorState& state = layer.states[s];
            const DataNode& stateNode = stateNodes[s];
            if (stateNode.Has("clip")) {
                checkClip(stateNode["clip"], state.clip);
            }
            // A speed factor and a blend position are numbers, so both parameters must be floats.
            if (!state.speedParameter.empty()) {
                checkParameter(stateNode["speedParameter"], state.speedParameter, true);
            }
            if (!state.blendParameter.empty()) {
                checkParameter(stateNode["blendParameter"], state.blendParameter, true);
            }
            const std::vector<DataNode> children =
                stateNode.Has("blend") ? stateNode["blend"].GetItems() : std::vector<DataNode>{};
            for (std::size_t b = 0; b < state.blend.size() && b < children.size(); ++b) {
                if (children[b].Has("clip")) {
                    checkClip(children[b]["clip"], state.blend[b].clip);
                }
            }
            if (stateNode.Has("transitions")) {
                checkTransitions(stateNode["transitions"], state.transitions);
            }
        }
    }
}

}  // namespace Engine
