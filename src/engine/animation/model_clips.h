#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/field_traits.h"

namespace Engine {

struct ImportedModel;

/// The animations of a glTF model as clips: each node's channels become the track of the bone of that name, and
/// the events of the animation's extras call methods by name.
std::vector<std::shared_ptr<const AnimationClip>> ImportClips(const ImportedModel& model);

/// The clips of a model named in data by its content path ("Models/Imp"), read when the data is.
struct ModelClips {
    std::string path;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
};

template <>
struct FieldTraits<ModelClips> {
    static void Read(const DataNode& node, ModelClips& value, LoadContext& context);
    static void Copy(ModelClips& target, const ModelClips& source, CloneContext&) { target = source; }
    static Json Write(const ModelClips& value, WriteContext&) { return value.path.empty() ? Json() : Json(value.path); }
};

}  // namespace Engine
