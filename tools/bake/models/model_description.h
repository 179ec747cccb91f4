#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/type_info.h"
#include "engine/tween/ease.h"

namespace Engine {
class DataNode;
}

namespace Kestrova::Bake {

enum class ShapeKind { Sphere, Ellipsoid, Capsule, RoundedBox, Cone, Cylinder };

/// One rounded shape of a model, in the model's space at rest: metres, +x right, +y up, +z forward.
struct Shape {
    /// Names the shape for blend shapes; may be empty.
    std::string id;
    ShapeKind kind = ShapeKind::Sphere;
    /// Sphere, ellipsoid and box.
    Engine::Vector3 centre{0.0F};
    /// The axis of a capsule, cone or cylinder.
    Engine::Vector3 from{0.0F};
    Engine::Vector3 to{0.0F};
    /// Of a sphere or capsule, and of a cone or cylinder at `from`.
    float radius = 0.1F;
    /// Of a cone at `to`.
    float radiusTo = 0.1F;
    /// The whole size of a box; the three radii of an ellipsoid.
    Engine::Vector3 size{0.2F};
    /// Turns a box or an ellipsoid about its centre.
    Engine::Quaternion rotation{1.0F, 0.0F, 0.0F, 0.0F};
    /// Of the edges of a box, cone or cylinder.
    float rounding = 0.0F;
    /// How far it melts into the shapes before it; 0 is a sharp seam.
    float blend = 0.0F;
    Engine::Color color = Engine::Color::White();
    int slot = 0;
    /// Index into the bones, -1 for none.
    int bone = -1;
};

/// A joint of the rig. Bones rest unturned; each sits at its head, given in the model's space.
struct Bone {
    std::string name;
    int parent = -1;
    Engine::Vector3 head{0.0F};
};

/// A value at a time; `ease` shapes the way from the key before.
struct ClipKey {
    float time = 0.0F;
    Engine::Vector3 value{0.0F};
    Engine::Ease ease = Engine::Ease::InOutSine;
};

/// Rotations are Euler angles in degrees; positions are offsets from the bone's rest.
struct ClipTrack {
    int bone = -1;
    std::vector<ClipKey> rotation;
    std::vector<ClipKey> position;
};

struct ClipEvent {
    float time = 0.0F;
    std::string method;
    Engine::MethodArgument argument;
};

struct Clip {
    std::string name;
    float length = 1.0F;
    bool looping = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
};

/// The field with some shapes changed; every vertex is moved onto it.
struct BlendTarget {
    std::string name;
    std::vector<Shape> shapes;
};

/// Cuts the field into cells, each its own closed mesh: the outside on slot 0, the cut faces on slot 1.
struct PieceCut {
    int count = 8;
    int seed = 1;
    int triangles = 160;
    Engine::Color inside = Engine::Color(0.85F, 0.3F, 0.25F, 1.0F);
};

struct ModelDescription {
    std::vector<Bone> bones;
    std::vector<Shape> shapes;
    std::vector<Clip> clips;
    std::vector<BlendTarget> blendShapes;
    std::optional<PieceCut> pieces;
    /// Cells of the field along its longest side.
    int resolution = 64;
    /// The budget that simplification meets.
    int triangles = 3000;
    /// With a budget, a coarser copy of the surface for colliders, one slot and no colours: the mesh `Collision`.
    std::optional<int> collisionTriangles;
    /// With a budget, a coarser copy on the same bones for the sun's shadow pass, one slot: the mesh `Shadow`.
    std::optional<int> shadowTriangles;
    /// How much more finely each slot is kept when simplified, by slot; slots beyond the list keep 1. A small face
    /// keeps its eyes round at 4 or more.
    std::vector<float> detail;
    /// 0 bakes no occlusion, 1 the full amount.
    float occlusion = 0.8F;
    /// The height of the ground that the model stands on, if it stands: the ground hides the sky from the model's
    /// foot as the model's own shapes do, so that a bush or a trunk darkens where it meets the ground.
    std::optional<float> ground;
    /// Metres over which a bone's hold on a vertex fades as the vertex leaves its shapes.
    float weightFalloff = 0.03F;
};

/// Reads a model description; every fault names the file and the field.
ModelDescription ReadModelDescription(const Engine::DataNode& root);

}  // namespace Kestrova::Bake
