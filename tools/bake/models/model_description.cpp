/*
 * Turns a parsed data tree into a ModelDescription, checking names, ranges and cross-references as
 * it goes, so that a bad value ends the read with a failure on a node of that tree.
 * ReadModelDescription drives the work, and its order matters: bones come first because shapes and
 * clips look them up by name, and shapes come before blend shapes, which find them by id. A blend
 * shape goes through the same ReadShape as a plain shape, with its changes laid over the shape's
 * own node. Bones, shapes and slots are stored as indices, so the order of the lists in the data
 * carries meaning.
 */
#include "bake/models/model_description.h"

#include <map>

#include "bake/read_number.h"
#include "engine/core/data.h"

namespace Kestrova::Bake {
namespace {

using Engine::DataNode;
using Engine::Vector3;

// In metres: the bound for coordinates and sizes, and, halved, for radii.
constexpr float largest = 100.0F;

// Bounds each axis by itself and includes the limit: (100, -100, 0) passes, while (100.5, 0, 0)
// fails.
Vector3 ReadPoint(const DataNode& node) {
    const auto point = node.As<Vector3>();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(point[axis]) > largest) {
            node.Fail("Each coordinate lies within {0} metres of the model's origin.", largest);
        }
    }
    return point;
}

/// A member of a shape: from the change of a blend shape where it has one, else from the shape itself.
class ShapeFields {
public:
    ShapeFields(const DataNode& base, const DataNode* change) : base(base), change(change) {}

    // The change wins member by member. With a base of radius 0.2 and a change that holds only
    // radius 0.3, "radius" comes from the change and "centre" from the base. The node returned is
    // the one that supplied the value, so a Fail on it points at the right place.
    DataNode operator[](std::string_view member) const {
        return change != nullptr && change->Has(member) ? (*change)[member] : base[member];
    }

private:
    // Borrowed, not copied: both nodes must outlive this object, which ReadShape keeps only as a
    // local.
    const DataNode& base;
    const DataNode* change;
};

// Gives the index of the bone with exactly this name, and fails on the node that named it if there
// is none, so callers need no check for -1. Only the bones already in the list are seen, which
// ReadBones relies on for parents.
int FindBone(const std::vector<Bone>& bones, const DataNode& node) {
    const std::string name = node.AsText();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    node.Fail("There is no bone \"{0}\" among the model's bones.", name);
}

// Reads a plain shape when `change` is null, else the shape with the change laid over it. Every
// range is checked on the merged result, so a change can't bring in a value that a plain shape may
// not have.
Shape ReadShape(const DataNode& node, const DataNode* change, const std::vector<Bone>& bones) {
    const ShapeFields fields(node, change);
    Shape shape;
    // Read before the rest, since the kind decides which members are allowed and required. A
    // change may replace it.
    shape.kind = fields["shape"].As<ShapeKind>();
    const std::initializer_list<std::string_view> shared = {"id", "shape", "bone", "blend", "color", "slot"};
    std::vector<std::string_view> allowed(shared);
    // Adds the kind's own members to the shared ones, then checks the base and the change
    // separately. Both must fit the final kind: changing a cone into a cylinder fails if the base
    // gives "radiusTo", even though the change doesn't mention it.
    const auto allow = [&](std::initializer_list<std::string_view> more) {
        allowed.insert(allowed.end(), more);
        for (const DataNode* each : {&node, change}) {
            if (each == nullptr) {
                continue;
            }
            for (const auto& [member, value] : each->GetMembers()) {
                if (std::ranges::find(allowed, member) == allowed.end()) {
                    value.Fail("A {0} has no \"{1}\": it takes {2}.", Engine::EnumName(shape.kind), member,
                               Engine::Join(std::vector<std::string>(allowed.begin(), allowed.end()), ", "));
                }
            }
        }
    };
    // Half the limit, 50 metres, so that a sphere's diameter stays within the 100 metres allowed
    // for a side.
    const float maxRadius = largest / 2.0F;
    switch (shape.kind) {
        case ShapeKind::Sphere:
            allow({"centre", "radius"});
            shape.centre = ReadPoint(fields["centre"]);
            shape.radius = ReadNumber(fields["radius"], 0.001F, maxRadius);
            break;
        case ShapeKind::Ellipsoid:
            allow({"centre", "radii", "rotation"});
            shape.centre = ReadPoint(fields["centre"]);
            shape.size = fields["radii"].As<Vector3>();
            break;
        case ShapeKind::Capsule:
            allow({"from", "to", "radius"});
            shape.from = ReadPoint(fields["from"]);
            shape.to = ReadPoint(fields["to"]);
            shape.radius = ReadNumber(fields["radius"], 0.001F, maxRadius);
            break;
        case ShapeKind::RoundedBox:
            allow({"centre", "size", "rounding", "rotation"});
            shape.centre = ReadPoint(fields["centre"]);
            shape.size = fields["size"].As<Vector3>();
            break;
        case ShapeKind::Cone:
        case ShapeKind::Cylinder:
            allow(shape.kind == ShapeKind::Cone
                      ? std::initializer_list<std::string_view>{"from", "to", "radius", "radiusTo", "rounding"}
                      : std::initializer_list<std::string_view>{"from", "to", "radius", "rounding"});
            shape.from = ReadPoint(fields["from"]);
            shape.to = ReadPoint(fields["to"]);
            shape.radius = ReadNumber(fields["radius"], 0.001F, maxRadius);
            // A cylinder takes one radius for both ends, so `radiusTo` holds a true value for
            // either kind. A cone may narrow to 0 at `to`, but not at `from`.
            shape.radiusTo =
                shape.kind == ShapeKind::Cone ? ReadNumber(fields["radiusTo"], 0.0F, maxRadius) : shape.radius;
            // The axis gives these kinds their direction, which two equal ends can't. Capsules are
            // not held to this.
            if (glm::length(shape.to - shape.from) < 0.001F) {
                fields["to"].Fail("The two ends are the same point: a cone or cylinder needs a length.");
            }
            break;
    }
    // `size` holds radii for one kind and full sides for the other, but the bounds are the same,
    // so both are checked here, after the switch has filled it.
    if (shape.kind == ShapeKind::Ellipsoid || shape.kind == ShapeKind::RoundedBox) {
        for (int axis = 0; axis < 3; ++axis) {
            if (shape.size[axis] < 0.001F || shape.size[axis] > largest) {
                fields[shape.kind == ShapeKind::Ellipsoid ? "radii" : "size"].Fail(
                    "Each side is from 0.001 to {0} metres.", largest);
            }
        }
        if (fields["rotation"].GetJson().IsNull()) {
            shape.rotation = Engine::QuaternionIdentity();
        } else {
            shape.rotation = Engine::Euler(fields["rotation"].As<Vector3>());
        }
    }
    // Rounding may reach half the thinnest extent and no further. A box of 2 by 1 by 0.5 allows
    // 0.25; a cylinder of radius 0.3 and length 0.4 allows min(0.3, 0.2) = 0.2.
    if (shape.kind == ShapeKind::RoundedBox || shape.kind == ShapeKind::Cone || shape.kind == ShapeKind::Cylinder) {
        const float thinnest = shape.kind == ShapeKind::RoundedBox
                                   ? std::min({shape.size.x, shape.size.y, shape.size.z}) / 2.0F
                                   : std::min(shape.radius, glm::length(shape.to - shape.from) / 2.0F);
        shape.rounding = ReadNumber(fields["rounding"], 0.0F, thinnest, 0.0F);
    }
    if (!fields["id"].GetJson().IsNull()) {
        shape.id = fields["id"].AsText();
    }
    // All or nothing: with bones in the model each shape must name one, and without bones naming
    // one fails in FindBone. So `bone` stays -1 only in a model that has no bones.
    if (!fields["bone"].GetJson().IsNull()) {
        shape.bone = FindBone(bones, fields["bone"]);
    } else if (!bones.empty()) {
        fields["bone"].Fail("A model with bones gives each shape the bone that moves it.");
    }
    shape.blend = ReadNumber(fields["blend"], 0.0F, maxRadius, 0.0F);
    shape.color = fields["color"].GetJson().IsNull() ? Engine::Color::White() : fields["color"].As<Engine::Color>();
    shape.slot = fields["slot"].GetJson().IsNull() ? 0 : static_cast<int>(fields["slot"].AsInteger(0, 7));
    return shape;
}

// Keeps the order of the list, as a bone's position in it becomes its index everywhere else. A
// parent's index is therefore always lower than its child's.
std::vector<Bone> ReadBones(const DataNode& list) {
    std::vector<Bone> bones;
    for (const DataNode& node : list.GetItems()) {
        node.AllowOnly({"name", "parent", "head"});
        Bone bone;
        bone.name = node["name"].AsText();
        if (bone.name.empty()) {
            node["name"].Fail("A bone needs a name.");
        }
        // Names must be unique because FindBone stops at the first match: a second bone of the
        // same name could never be reached.
        for (const Bone& other : bones) {
            if (other.name == bone.name) {
                node["name"].Fail("Another bone has the name \"{0}\".", bone.name);
            }
        }
        if (!node["parent"].GetJson().IsNull()) {
            // Parents come first, so that the rig is a tree.
            bone.parent = FindBone(bones, node["parent"]);
        }
        bone.head = ReadPoint(node["head"]);
        bones.push_back(std::move(bone));
    }
    // Vertices store their joints as 8-bit numbers, and 255 bones use the indices 0 to 254.
    if (bones.size() > 255) {
        list.Fail("A model has at most 255 bones.");
    }
    return bones;
}

// Gives keys in strictly rising time, each from 0 to `length` inclusive. The first key needn't be
// at 0, and a key without an ease keeps the default of ClipKey.
std::vector<ClipKey> ReadKeys(const DataNode& list, float length) {
    std::vector<ClipKey> keys;
    for (const DataNode& node : list.GetItems()) {
        const std::vector<DataNode> parts = node.GetItems();
        if (parts.size() < 2 || parts.size() > 3) {
            node.Fail("A key is [time, [x, y, z]] or [time, [x, y, z], \"Ease\"].");
        }
        ClipKey key;
        key.time = ReadNumber(parts[0], 0.0F, length);
        // Equal times fail too, so there is always some time between neighbours: 0, 0.5, 0.5 is
        // refused at the third key.
        if (!keys.empty() && key.time <= keys.back().time) {
            parts[0].Fail("Keys follow each other in time: this one comes at or before the one before it.");
        }
        key.value = parts[1].As<Vector3>();
        if (parts.size() == 3) {
            key.ease = parts[2].As<Engine::Ease>();
        }
        keys.push_back(key);
    }
    return keys;
}

Clip ReadClip(const DataNode& node, const std::vector<Bone>& bones) {
    node.AllowOnly({"name", "length", "looping", "bones", "events"});
    Clip clip;
    clip.name = node["name"].AsText();
    // Read before the tracks and events, whose times are bounded by it.
    clip.length = ReadNumber(node["length"], 0.01F, 600.0F);
    clip.looping = node["looping"].GetJson().IsNull() ? false : node["looping"].As<bool>();
    for (const auto& [name, track] : node["bones"].GetMembers()) {
        track.AllowOnly({"rotation", "position"});
        ClipTrack read;
        // The bone's name is a member's key here, not a value, so it is wrapped in a node for
        // FindBone. The track's source and path go with it, so that an unknown name is reported at
        // the track.
        read.bone = FindBone(bones, DataNode(Engine::Json(std::string(name)), track.GetSource(), track.GetPath()));
        read.rotation = ReadKeys(track["rotation"], clip.length);
        read.position = ReadKeys(track["position"], clip.length);
        clip.tracks.push_back(std::move(read));
    }
    for (const DataNode& event : node["events"].GetItems()) {
        event.AllowOnly({"time", "method", "argument"});
        ClipEvent read;
        read.time = ReadNumber(event["time"], 0.0F, clip.length);
        read.method = event["method"].AsText();
        if (read.method.empty()) {
            event["method"].Fail("An event names the method that it calls.");
        }
        // The integer test comes before the general number test, so that 3 is kept as an int and
        // 2.5 as a float. Without an argument, the event's default stays.
        if (const DataNode argument = event["argument"]; argument.GetJson().IsInteger()) {
            read.argument = static_cast<int>(argument.AsInteger(INT32_MIN, INT32_MAX));
        } else if (argument.GetJson().IsNumber()) {
            read.argument = argument.As<float>();
        } else if (argument.GetJson().IsString()) {
            read.argument = argument.AsText();
        } else if (argument.GetJson().IsBool()) {
            read.argument = argument.As<bool>();
        } else if (!argument.GetJson().IsNull()) {
            argument.Fail("An event's argument is a number, a text or true or false.");
        }
        clip.events.push_back(std::move(read));
    }
    return clip;
}

}  // namespace

ModelDescription ReadModelDescription(const DataNode& root) {
    root.AllowOnly({"resolution", "triangles", "detail", "occlusion", "ground", "weightFalloff", "bones", "shapes",
                    "blendShapes", "clips", "pieces", "collisionTriangles", "shadowTriangles"});
    ModelDescription model;
    // The fallbacks here and below repeat the defaults in ModelDescription; change them together.
    model.resolution = root.Has("resolution") ? static_cast<int>(root["resolution"].AsInteger(8, 256)) : 64;
    model.triangles = root.Has("triangles") ? static_cast<int>(root["triangles"].AsInteger(12, 200000)) : 3000;
    if (root.Has("collisionTriangles")) {
        model.collisionTriangles = static_cast<int>(root["collisionTriangles"].AsInteger(12, 200000));
    }
    if (root.Has("shadowTriangles")) {
        model.shadowTriangles = static_cast<int>(root["shadowTriangles"].AsInteger(12, 200000));
    }
    for (const DataNode& node : root["detail"].GetItems()) {
        model.detail.push_back(ReadNumber(node, 0.1F, 100.0F));
    }
    model.occlusion = ReadNumber(root["occlusion"], 0.0F, 1.0F, 0.8F);
    // Left empty when absent, which differs from 0: no ground at all, rather than ground at height
    // 0.
    if (root.Has("ground")) {
        model.ground = ReadNumber(root["ground"], -1000.0F, 1000.0F, 0.0F);
    }
    model.weightFalloff = ReadNumber(root["weightFalloff"], 0.001F, 10.0F, 0.03F);
    model.bones = ReadBones(root["bones"]);

    // Kept for the blend shapes, which read a shape's node again. Entry i here is the source of
    // `model.shapes[i]`.
    const std::vector<DataNode> shapeNodes = root["shapes"].GetItems();
    if (shapeNodes.empty()) {
        root["shapes"].Fail("A model needs at least one shape.");
    }
    std::map<std::string, std::size_t, std::less<>> shapeIds;
    for (const DataNode& node : shapeNodes) {
        model.shapes.push_back(ReadShape(node, nullptr, model.bones));
        // A shape without an id is left out of the map, so any number may go unnamed, but no blend
        // shape can change them.
        if (const std::string& id = model.shapes.back().id; !id.empty()) {
            if (!shapeIds.emplace(id, model.shapes.size() - 1).second) {
                node["id"].Fail("Another shape has the id \"{0}\".", id);
            }
        }
    }

    for (const DataNode& node : root["blendShapes"].GetItems()) {
        node.AllowOnly({"name", "change"});
        // Starts as a copy of all the shapes, and changed ones are replaced in place, so a target
        // keeps the model's count and order of shapes.
        BlendTarget target{node["name"].AsText(), model.shapes};
        const auto changes = node["change"].GetMembers();
        if (changes.empty()) {
            node["change"].Fail("A blend shape changes at least one shape, by its id.");
        }
        for (const auto& [id, change] : changes) {
            const auto found = shapeIds.find(id);
            if (found == shapeIds.end()) {
                change.Fail("There is no shape with the id \"{0}\".", id);
            }
            target.shapes[found->second] = ReadShape(shapeNodes[found->second], &change, model.bones);
        }
        model.blendShapes.push_back(std::move(target));
    }

    for (const DataNode& node : root["clips"].GetItems()) {
        if (model.bones.empty()) {
            node.Fail("Clips move bones, and the model has none.");
        }
        model.clips.push_back(ReadClip(node, model.bones));
    }

    // An empty object still asks for pieces, with the defaults of PieceCut: 8 pieces from seed 1.
    // Only a missing or null member leaves the model whole.
    if (const DataNode node = root["pieces"]; !node.GetJson().IsNull()) {
        node.AllowOnly({"count", "seed", "triangles", "inside"});
        PieceCut cut;
        cut.count = node.Has("count") ? static_cast<int>(node["count"].AsInteger(2, 64)) : cut.count;
        cut.seed = node.Has("seed") ? static_cast<int>(node["seed"].AsInteger(0, INT32_MAX)) : cut.seed;
        cut.triangles =
            node.Has("triangles") ? static_cast<int>(node["triangles"].AsInteger(12, 20000)) : cut.triangles;
        if (node.Has("inside")) {
            cut.inside = node["inside"].As<Engine::Color>();
        }
        model.pieces = cut;
    }
    return model;
}

}  // namespace Kestrova::Bake
