/*
 * Writes a built model and its description as one binary glTF file: a JSON document followed by a
 * block of raw numbers. `Writer` collects the numbers and hands out indices for them, and
 * `WriteGlb` builds the nodes, skin, meshes and animations that refer to those indices. Nearly
 * everything is linked by its place in a list, so the order in which things are appended must
 * match the numbers already given out. Positions, normals, offsets and rotations are mirrored in x
 * on the way out, and triangles are turned over to match.
 */
#include "bake/models/gltf_writer.h"

#include <cstring>

#include "engine/core/json.h"

namespace Kestrova::Bake {
namespace {

using Engine::Json;
using Engine::Vector3;

// glTF takes these numbers from OpenGL: the first two say what a buffer view is for, the rest name
// the type of a component.
constexpr int arrayBuffer = 34962;
constexpr int elementArrayBuffer = 34963;
constexpr int unsignedByte = 5121;
constexpr int unsignedShort = 5123;
constexpr int unsignedInt = 5125;
constexpr int floatComponent = 5126;
/// Eased stretches between keys become straight ones this many times a second.
constexpr float keyRate = 30.0F;

// Negating one axis changes the handedness of the space. What is written must pass through here
// exactly once, or parts of the model end up on opposite sides.
Vector3 Mirror(Vector3 v) {
    return {-v.x, v.y, v.z};
}

/// A rotation seen in the mirror turns the other way about the mirrored axis.
Engine::Quaternion Mirror(Engine::Quaternion q) {
    return {q.w, q.x, -q.y, -q.z};
}

Json Numbers(std::initializer_list<float> values) {
    Json list = Json::Array();
    for (const float value : values) {
        list.PushBack(value);
    }
    return list;
}

// Gathers the numeric data of the whole file in one buffer, with the views and accessors that
// describe it. The `Add` methods for views, accessors and numbers return the index of what they
// appended, so entries must not be removed or reordered later.
class Writer {
public:
    /// Appends bytes as a buffer view of their own, at a multiple of 4.
    int AddView(const void* data, std::size_t size, int target) {
        // glTF wants an accessor's data aligned to the size of its component, at most 4 bytes
        // here. A buffer of 10 bytes is padded to 12 before the view starts.
        while (buffer.size() % 4 != 0) {
            buffer.push_back('\0');
        }
        Json view = Json::Object();
        view.Set("buffer", 0);
        view.Set("byteOffset", buffer.size());
        view.Set("byteLength", size);
        // 0 means no target, as for animation data and bind matrices, which are not vertex or
        // index data.
        if (target != 0) {
            view.Set("target", target);
        }
        buffer.append(static_cast<const char*>(data), size);
        views.PushBack(std::move(view));
        return static_cast<int>(views.Size()) - 1;
    }

    int AddAccessor(int view, int componentType, std::size_t count, std::string_view type, bool normalized = false,
                    Json min = {}, Json max = {}) {
        Json accessor = Json::Object();
        accessor.Set("bufferView", view);
        accessor.Set("componentType", componentType);
        if (normalized) {
            accessor.Set("normalized", true);
        }
        accessor.Set("count", count);
        accessor.Set("type", type);
        // The two limits go together: a caller that gives `min` must give `max` as well.
        if (!min.IsNull()) {
            accessor.Set("min", std::move(min));
            accessor.Set("max", std::move(max));
        }
        accessors.PushBack(std::move(accessor));
        return static_cast<int>(accessors.Size()) - 1;
    }

    // `bounded` adds the smallest and largest corner, which glTF requires for positions. It needs
    // at least one value, since an empty list would leave the starting extremes in place.
    int AddVectors(const std::vector<Vector3>& values, bool bounded, int target = arrayBuffer) {
        std::vector<float> floats;
        Vector3 low(std::numeric_limits<float>::max());
        Vector3 high(-std::numeric_limits<float>::max());
        for (const Vector3& value : values) {
            floats.insert(floats.end(), {value.x, value.y, value.z});
            low = glm::min(low, value);
            high = glm::max(high, value);
        }
        const int view = AddView(floats.data(), floats.size() * sizeof(float), target);
        return bounded ? AddAccessor(view, floatComponent, values.size(), "VEC3", false, Numbers({low.x, low.y, low.z}),
                                     Numbers({high.x, high.y, high.z}))
                       : AddAccessor(view, floatComponent, values.size(), "VEC3");
    }

    int AddFloats(const std::vector<float>& values, std::string_view type, int target, bool bounded = false) {
        const int view = AddView(values.data(), values.size() * sizeof(float), target);
        // Numbers per element. A type other than the three named counts as a 4 by 4 matrix.
        const std::size_t width = type == "SCALAR" ? 1 : type == "VEC3" ? 3 : type == "VEC4" ? 4 : 16;
        if (!bounded) {
            return AddAccessor(view, floatComponent, values.size() / width, type);
        }
        // One number for each limit, so `bounded` suits "SCALAR" alone, and the list must not be
        // empty.
        const auto [low, high] = std::ranges::minmax(values);
        return AddAccessor(view, floatComponent, values.size() / width, type, false, Numbers({low}), Numbers({high}));
    }

    int AddIndices(const std::vector<std::uint32_t>& indices, std::size_t vertexCount) {
        // Each triangle turned over, since the mirror turned it over first.
        std::vector<std::uint32_t> swapped = indices;
        // The indices come in threes: 0, 1, 2 becomes 0, 2, 1, which faces the other way.
        for (std::size_t i = 0; i < swapped.size(); i += 3) {
            std::swap(swapped[i + 1], swapped[i + 2]);
        }
        // Up to 65535 vertices the highest index is 65534, which fits 16 bits and leaves out
        // 65535, a value that glTF forbids as an index. Larger meshes take 32 bits.
        if (vertexCount <= 65535) {
            std::vector<std::uint16_t> shorts(swapped.begin(), swapped.end());
            const int view = AddView(shorts.data(), shorts.size() * 2, elementArrayBuffer);
            return AddAccessor(view, unsignedShort, shorts.size(), "SCALAR");
        }
        const int view = AddView(swapped.data(), swapped.size() * 4, elementArrayBuffer);
        return AddAccessor(view, unsignedInt, swapped.size(), "SCALAR");
    }

    // Appends the mesh's data to the buffer and returns its JSON, which the caller must put into
    // the list of meshes. Normals, and the offsets and normals of blend targets, need an entry for
    // each position.
    Json AddMesh(const BuiltMesh& mesh, const std::vector<std::string>& targetNames) {
        Json primitives = Json::Array();
        for (const BuiltPrimitive& primitive : mesh.primitives) {
            std::vector<Vector3> positions;
            std::vector<Vector3> normals;
            for (std::size_t i = 0; i < primitive.positions.size(); ++i) {
                positions.push_back(Mirror(primitive.positions[i]));
                normals.push_back(Mirror(primitive.normals[i]));
            }
            Json attributes = Json::Object();
            attributes.Set("POSITION", AddVectors(positions, true));
            attributes.Set("NORMAL", AddVectors(normals, false));
            std::vector<float> colors;
            for (const Engine::Color& color : primitive.colors) {
                colors.insert(colors.end(), {color.r, color.g, color.b, color.a});
            }
            attributes.Set("COLOR_0", AddFloats(colors, "VEC4", arrayBuffer));
            // A mesh without joints gets neither attribute and needs no skin on its node.
            if (!primitive.joints.empty()) {
                // Four joint numbers and four weights per vertex, one byte each. The weights are
                // marked as normalized, so that 255 reads as 1.
                const int joints = AddView(primitive.joints.data(), primitive.joints.size() * 4, arrayBuffer);
                attributes.Set("JOINTS_0", AddAccessor(joints, unsignedByte, primitive.joints.size(), "VEC4"));
                const int weights = AddView(primitive.weights.data(), primitive.weights.size() * 4, arrayBuffer);
                attributes.Set("WEIGHTS_0", AddAccessor(weights, unsignedByte, primitive.weights.size(), "VEC4", true));
            }
            Json entry = Json::Object();
            entry.Set("attributes", std::move(attributes));
            entry.Set("indices", AddIndices(primitive.indices, primitive.positions.size()));
            // Mode 4 is a list of separate triangles.
            entry.Set("mode", 4);
            if (!primitive.targetPositions.empty()) {
                Json targets = Json::Array();
                for (std::size_t t = 0; t < primitive.targetPositions.size(); ++t) {
                    std::vector<Vector3> offsets;
                    std::vector<Vector3> normalOffsets;
                    for (std::size_t i = 0; i < primitive.positions.size(); ++i) {
                        // Offsets can be mirrored like positions, because the mirror of a
                        // difference is the difference of the mirrored points.
                        offsets.push_back(Mirror(primitive.targetPositions[t][i]));
                        normalOffsets.push_back(Mirror(primitive.targetNormals[t][i]));
                    }
                    Json target = Json::Object();
                    target.Set("POSITION", AddVectors(offsets, true));
                    target.Set("NORMAL", AddVectors(normalOffsets, false));
                    targets.PushBack(std::move(target));
                }
                entry.Set("targets", std::move(targets));
            }
            primitives.PushBack(std::move(entry));
        }
        Json gltfMesh = Json::Object();
        gltfMesh.Set("name", mesh.name);
        gltfMesh.Set("primitives", std::move(primitives));
        // The names must be in the order of the primitives' targets, as they are matched by place.
        // The weights start at 0, so the mesh rests in its plain shape. Target names have no field
        // of their own in glTF and go into the extras by convention.
        if (!targetNames.empty()) {
            Json weights = Json::Array();
            Json names = Json::Array();
            for (const std::string& name : targetNames) {
                weights.PushBack(0.0F);
                names.PushBack(name);
            }
            gltfMesh.Set("weights", std::move(weights));
            Json extras = Json::Object();
            extras.Set("targetNames", std::move(names));
            gltfMesh.Set("extras", std::move(extras));
        }
        return gltfMesh;
    }

    std::string buffer;
    Json views = Json::Array();
    Json accessors = Json::Array();
};

/// Keys as glTF takes them: straight lines between samples, eased stretches sampled finely.
void SampleKeys(const std::vector<ClipKey>& keys, std::vector<float>& times, std::vector<Vector3>& values) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // The ease of a key shapes the stretch that leads up to it, so the first key's ease has no
        // effect.
        if (k > 0 && keys[k].ease != Engine::Ease::Linear) {
            const ClipKey& from = keys[k - 1];
            const float span = keys[k].time - from.time;
            // An eased stretch of 0.5 s gives 15 steps, so 14 samples go in between and the key
            // itself makes the last. A stretch of one step adds none.
            const int steps = std::max(1, static_cast<int>(std::ceil(span * keyRate)));
            for (int s = 1; s < steps; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(steps);
                times.push_back(from.time + span * t);
                values.push_back(glm::mix(from.value, keys[k].value, Engine::Evaluate(keys[k].ease, t)));
            }
        }
        // The key is added as it stands rather than computed, so its time and value are exact.
        times.push_back(keys[k].time);
        values.push_back(keys[k].value);
    }
}

Json ClipEvents(const Clip& clip) {
    Json events = Json::Array();
    for (const ClipEvent& event : clip.events) {
        Json entry = Json::Object();
        entry.Set("time", event.time);
        entry.Set("method", event.method);
        // An event without an argument gets no "argument" entry, rather than a null one.
        std::visit(
            [&entry](const auto& value) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                    entry.Set("argument", value);
                }
            },
            event.argument);
        events.PushBack(std::move(entry));
    }
    return events;
}

// Each track gives up to two channels, a rotation and a translation, and each channel has a
// sampler of its own. `boneNodes` must hold the node index of every bone that a track names.
Json AddAnimation(Writer& writer, const Clip& clip, const ModelDescription& description,
                  const std::vector<int>& boneNodes) {
    Json samplers = Json::Array();
    Json channels = Json::Array();
    const auto addChannel = [&](int node, std::string_view path, const std::vector<float>& times,
                                const std::vector<float>& values, std::string_view type) {
        Json sampler = Json::Object();
        // glTF requires the smallest and largest time on a sampler's input, so the times are
        // bounded while the values are not.
        sampler.Set("input", writer.AddFloats(times, "SCALAR", 0, true));
        sampler.Set("interpolation", "LINEAR");
        sampler.Set("output", writer.AddFloats(values, type, 0));
        samplers.PushBack(std::move(sampler));
        Json target = Json::Object();
        target.Set("node", node);
        target.Set("path", path);
        Json channel = Json::Object();
        // The sampler was appended just above, so its index is the last one.
        channel.Set("sampler", static_cast<int>(samplers.Size()) - 1);
        channel.Set("target", std::move(target));
        channels.PushBack(std::move(channel));
    };
    for (const ClipTrack& track : clip.tracks) {
        const Bone& bone = description.bones[static_cast<std::size_t>(track.bone)];
        const int node = boneNodes[static_cast<std::size_t>(track.bone)];
        if (!track.rotation.empty()) {
            std::vector<float> times;
            std::vector<Vector3> angles;
            // Easing works on the angles, and the samples become quaternions afterwards. A reader
            // then blends between quaternions, which follows the eased curve closely because the
            // samples are dense.
            SampleKeys(track.rotation, times, angles);
            std::vector<float> values;
            Engine::Quaternion previous = Engine::QuaternionIdentity();
            for (const Vector3& angle : angles) {
                Engine::Quaternion q = Mirror(Engine::Euler(angle));
                // Neighbours in one half of the sphere, so that each stretch turns the short way.
                if (glm::dot(q, previous) < 0.0F) {
                    // q and -q are the same rotation, so the flip changes the path between samples
                    // but not the pose at them.
                    q = -q;
                }
                previous = q;
                // glTF stores w last, while the constructor used in `Mirror` takes it first.
                values.insert(values.end(), {q.x, q.y, q.z, q.w});
            }
            addChannel(node, "rotation", times, values, "VEC4");
        }
        if (!track.position.empty()) {
            // The keys are offsets from the rest position, but a glTF translation replaces the
            // node's own, so the rest is added back. A head at height 1 under a parent at 0.6
            // rests at 0.4, and an offset of 0.1 is written as 0.5.
            const Vector3 rest =
                bone.parent < 0 ? bone.head : bone.head - description.bones[static_cast<std::size_t>(bone.parent)].head;
            std::vector<float> times;
            std::vector<Vector3> offsets;
            SampleKeys(track.position, times, offsets);
            std::vector<float> values;
            for (const Vector3& offset : offsets) {
                const Vector3 p = Mirror(rest + offset);
                values.insert(values.end(), {p.x, p.y, p.z});
            }
            addChannel(node, "translation", times, values, "VEC3");
        }
    }
    // The keys may end before the clip does, and glTF has no field for length, looping or events,
    // so they travel as extras.
    Json extras = Json::Object();
    extras.Set("length", clip.length);
    extras.Set("looping", clip.looping);
    extras.Set("events", ClipEvents(clip));
    Json animation = Json::Object();
    animation.Set("name", clip.name);
    animation.Set("channels", std::move(channels));
    animation.Set("samplers", std::move(samplers));
    animation.Set("extras", std::move(extras));
    return animation;
}

Json Translation(Vector3 v) {
    const Vector3 m = Mirror(v);
    return Numbers({m.x, m.y, m.z});
}

// The numbers of the file's header and chunk headers are stored with the lowest byte first.
std::string LittleEndian(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFFU);
    }
    return bytes;
}

}  // namespace

// The nodes are laid out as the body, the bones, the "Pieces" node with its children, and then the
// coarse meshes. The parts below compute indices from the current length of `nodes`, so moving one
// means checking the numbers it gives out.
std::string WriteGlb(const BuiltModel& model, const ModelDescription& description) {
    Writer writer;
    Json meshes = Json::Array();
    Json nodes = Json::Array();
    Json roots = Json::Array();
    std::vector<std::string> targetNames;
    for (const BlendTarget& target : description.blendShapes) {
        targetNames.push_back(target.name);
    }
    // The body goes in first, which makes it mesh 0 and node 0, as the fixed numbers below assume.
    meshes.PushBack(writer.AddMesh(model.body, targetNames));
    Json body = Json::Object();
    body.Set("name", model.body.name);
    body.Set("mesh", 0);
    nodes.PushBack(std::move(body));
    roots.PushBack(0);

    std::vector<int> boneNodes;
    Json skins = Json::Array();
    if (!description.bones.empty()) {
        for (std::size_t b = 0; b < description.bones.size(); ++b) {
            // Numbered before the nodes exist, so that parents can name their children. The body
            // alone is in the list here, so bone 0 becomes node 1.
            boneNodes.push_back(static_cast<int>(nodes.Size() + b));
        }
        // Held apart until every child is attached, so that a bone's number can index this list
        // directly.
        std::vector<Json> boneJson;
        std::vector<float> inverseBinds;
        for (std::size_t b = 0; b < description.bones.size(); ++b) {
            const Bone& bone = description.bones[b];
            Json node = Json::Object();
            node.Set("name", bone.name);
            const Vector3 local =
                bone.parent < 0 ? bone.head : bone.head - description.bones[static_cast<std::size_t>(bone.parent)].head;
            node.Set("translation", Translation(local));
            boneJson.push_back(std::move(node));
            if (bone.parent < 0) {
                roots.PushBack(boneNodes[b]);
            } else {
                // A parent must come before its children in the description, or its entry would
                // not exist yet.
                Json& parent = boneJson[static_cast<std::size_t>(bone.parent)];
                if (parent.Find("children") == nullptr) {
                    parent.Set("children", Json::Array());
                }
                parent.Find("children")->PushBack(boneNodes[b]);
            }
            // Bones rest unturned at their heads, so the inverse of the rest placement is a plain move back.
            const Vector3 back = -Mirror(bone.head);
            // glTF stores matrices column by column, so the move takes the last four numbers.
            inverseBinds.insert(inverseBinds.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, back.x, back.y, back.z, 1});
        }
        for (Json& node : boneJson) {
            nodes.PushBack(std::move(node));
        }
        Json joints = Json::Array();
        // In the order of the bones, so that joint number b in a vertex means bone b of the
        // description.
        for (const int node : boneNodes) {
            joints.PushBack(node);
        }
        Json skin = Json::Object();
        skin.Set("inverseBindMatrices", writer.AddFloats(inverseBinds, "MAT4", 0));
        skin.Set("joints", std::move(joints));
        skins.PushBack(std::move(skin));
        // The body's node was stored before the bones were known, so its skin is added here.
        nodes.GetItems()[0].Set("skin", 0);
    }

    if (!model.pieces.empty()) {
        Json children = Json::Array();
        // One past the "Pieces" node, which takes the next free place itself. Without bones,
        // "Pieces" is node 1 and the first piece node 2.
        const int first = static_cast<int>(nodes.Size()) + 1;
        Json piecesNode = Json::Object();
        piecesNode.Set("name", "Pieces");
        for (std::size_t p = 0; p < model.pieces.size(); ++p) {
            children.PushBack(first + static_cast<int>(p));
        }
        piecesNode.Set("children", std::move(children));
        roots.PushBack(static_cast<int>(nodes.Size()));
        nodes.PushBack(std::move(piecesNode));
        for (const BuiltMesh& piece : model.pieces) {
            Json node = Json::Object();
            node.Set("name", piece.name);
            // Read before the mesh is appended, when the length of the list is the index that the
            // mesh is about to get.
            node.Set("mesh", meshes.Size());
            node.Set("translation", Translation(piece.placement));
            meshes.PushBack(writer.AddMesh(piece, {}));
            nodes.PushBack(std::move(node));
        }
    }

    for (const BuiltMesh* coarse : {&model.collision, &model.shadow}) {
        // An empty mesh gets no node, as glTF does not allow a mesh without primitives.
        if (coarse->primitives.empty()) {
            continue;
        }
        Json node = Json::Object();
        node.Set("name", coarse->name);
        node.Set("mesh", meshes.Size());
        // On the body's bones, so that it is posed as the body is.
        if (!coarse->primitives.front().joints.empty()) {
            node.Set("skin", 0);
        }
        meshes.PushBack(writer.AddMesh(*coarse, {}));
        // The node's index is taken before it is appended. Swapping these two lines would point
        // the scene one node too far.
        roots.PushBack(static_cast<int>(nodes.Size()));
        nodes.PushBack(std::move(node));
    }

    Json animations = Json::Array();
    // Clips come after the bones because their channels refer to the bones' nodes.
    for (const Clip& clip : description.clips) {
        animations.PushBack(AddAnimation(writer, clip, description, boneNodes));
    }

    // The chunk's length must be a multiple of 4. Padding comes after the last data has been added
    // and before the length is recorded in the document.
    while (writer.buffer.size() % 4 != 0) {
        writer.buffer.push_back('\0');
    }
    Json asset = Json::Object();
    asset.Set("version", "2.0");
    asset.Set("generator", "vortane-bake");
    Json scene = Json::Object();
    scene.Set("nodes", std::move(roots));
    Json scenes = Json::Array();
    scenes.PushBack(std::move(scene));
    Json buffer = Json::Object();
    buffer.Set("byteLength", writer.buffer.size());
    Json buffers = Json::Array();
    buffers.PushBack(std::move(buffer));

    Json document = Json::Object();
    document.Set("asset", std::move(asset));
    document.Set("scene", 0);
    document.Set("scenes", std::move(scenes));
    document.Set("nodes", std::move(nodes));
    document.Set("meshes", std::move(meshes));
    // Left out when empty, since glTF does not allow empty lists here.
    if (skins.Size() > 0) {
        document.Set("skins", std::move(skins));
    }
    if (animations.Size() > 0) {
        document.Set("animations", std::move(animations));
    }
    document.Set("accessors", std::move(writer.accessors));
    document.Set("bufferViews", std::move(writer.views));
    document.Set("buffers", std::move(buffers));

    std::string json = Engine::ToJsonText(document);
    // The JSON chunk is padded with spaces, which leave it valid JSON, while the binary chunk
    // takes zeros.
    while (json.size() % 4 != 0) {
        json.push_back(' ');
    }
    // 12 bytes of file header and 8 for the header of each chunk: 400 bytes of JSON and 1000 of
    // data make 1428.
    const auto total = static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + writer.buffer.size());
    std::string glb = "glTF" + LittleEndian(2) + LittleEndian(total);
    glb += LittleEndian(static_cast<std::uint32_t>(json.size())) + "JSON" + json;
    // The length of 4 is given because the tag ends in a zero byte, at which a plain literal would
    // stop.
    glb += LittleEndian(static_cast<std::uint32_t>(writer.buffer.size())) + std::string("BIN\0", 4) + writer.buffer;
    return glb;
}

}  // namespace Kestrova::Bake
