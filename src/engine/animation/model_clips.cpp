/*
 * Turns a model's animations into clips, and fills a graph's model field with them. Read takes the
 * path from the data, has the model loaded and hands it to ImportClips, which gathers the channels
 * of one node into one bone track. A missing model is reported at the node that names it.
 */
#include "engine/animation/model_clips.h"

#include "engine/core/data.h"
#include "engine/core/errors.h"
#include "engine/render/render_assets.h"

namespace Engine {

std::vector<std::shared_ptr<const AnimationClip>> ImportClips(const ImportedModel& model) {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (const ModelAnimation& animation : model.animations) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = animation.name;
        clip->looping = animation.looping;
        for (const ModelChannel& channel : animation.channels) {
            auto track = std::ranges::find(clip->bones, channel.node, &BoneTrack::bone);
            if (track == clip->bones.end()) {
                // push_back may move the tracks in memory, so `track` is taken anew from the end.
                clip->bones.push_back({channel.node, {}, {}, {}});
                track = clip->bones.end() - 1;
            }
            const Interpolation interpolation = channel.step ? Interpolation::Step : Interpolation::Linear;
            switch (channel.path) {
                case ModelChannelPath::Translation:
                case ModelChannelPath::Scale: {
                    Keys<Vector3>& keys = channel.path == ModelChannelPath::Scale ? track->scale : track->translation;
                    keys.times = channel.times;
                    keys.interpolation = interpolation;
                    for (const Vector4& value : channel.values) {
                        keys.values.emplace_back(value);
                    }
                    break;
                }
                case ModelChannelPath::Rotation:
                    track->rotation.times = channel.times;
                    track->rotation.interpolation = interpolation;
                    for (const Vector4& value : channel.values) {
                        // The channel's values put w last, the quaternion takes it first: (0, 0,
                        // 0, 1), no rotation, becomes (1, 0, 0, 0).
                        track->rotation.values.emplace_back(value.w, value.x, value.y, value.z);
                    }
                    break;
            }
        }
        for (const ModelEvent& event : animation.events) {
            clip->AddEvent({event.time, event.method, event.argument});
        }
        // Comes after the channels, whose last key sets the length when the animation gives none:
        // a last key at 1.5 makes it 1.5. The floor of 0.001 keeps it above zero.
        clip->length = animation.length > 0.0F ? animation.length : std::max(clip->GetLastKeyTime(), 0.001F);
        clips.push_back(std::move(clip));
    }
    return clips;
}

void FieldTraits<ModelClips>::Read(const DataNode& node, ModelClips& value, LoadContext&) {
    // Cleared first, so that null data leaves no model and nothing of an earlier value stays.
    value = {};
    if (node.GetJson().IsNull()) {
        return;
    }
    value.path = node.AsText();
    const ImportedModel* model = nullptr;
    try {
        model = RenderAssets::Current().LoadModel(value.path);
    } catch (const DataError&) {
        // Passed on unchanged; this handler stands first because the first one that matches is
        // taken.
        throw;
    } catch (const Error& refused) {
        node.Fail("{0}", refused.what());
    }
    if (model == nullptr) {
        node.Fail("There is no model \"{0}\": the content has no {0}.glb or {0}.gltf.", value.path);
    }
    value.clips = ImportClips(*model);
}

}  // namespace Engine
