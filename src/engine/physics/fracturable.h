#pragma once

#include "engine/assets/template.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/field_traits.h"

namespace Engine {

/// The pre-cut pieces of a model, named in data by its content path ("Models/Imp"): the children of its node
/// "Pieces", read when the data is.
struct ModelPieces {
    struct Piece {
        std::string name;
        std::shared_ptr<Mesh> mesh;
        Vector3 position{0.0F};
        Quaternion rotation{1.0F, 0.0F, 0.0F, 0.0F};
        Vector3 scale{1.0F};
    };

    std::string path;
    /// The placement of the node "Pieces" in the model.
    Vector3 position{0.0F};
    Quaternion rotation{1.0F, 0.0F, 0.0F, 0.0F};
    Vector3 scale{1.0F};
    std::vector<Piece> pieces;
};

template <>
struct FieldTraits<ModelPieces> {
    static void Read(const DataNode& node, ModelPieces& value, LoadContext& context);
    static void Copy(ModelPieces& target, const ModelPieces& source, CloneContext&) { target = source; }
    static Json Write(const ModelPieces& value, WriteContext&) {
        return value.path.empty() ? Json() : Json(value.path);
    }
};

/// A part that breaks into pre-cut pieces. The pieces are the children of a root object that waits, switched off,
/// under the part (or wherever it has been moved to); each piece has a convex collider. Breaking hides the intact
/// part, turns the pieces into dynamic bodies that touch no pieces, their own or another part's, pushes them out
/// from the point of the break, and leaves them to expire as debris.
class Fracturable final : public Component {
public:
    static void Describe(TypeBuilder<Fracturable>& type);

    /// Breaks the part around a point in its own space, with the push of `pushForce`. It completes within the call;
    /// a part that is broken already gives the finished task of its break again.
    Task<> Fracture(Vector3 localPoint);
    /// The same with a push of its own: newton seconds for each piece.
    Task<> Fracture(Vector3 localPoint, float force);
    bool IsFractured() const { return fractured; }

    /// The root of the pieces: set in data, or made when the part is created from `pieces`, else from the pieces of
    /// `model`; null without any.
    Object* GetPiecesRoot() const { return piecesRoot.Get(); }
    void SetPiecesRoot(Object& root) { piecesRoot = root; }
    void SetIntact(Object& object) { intact = object; }

    /// Raised with the pieces' root once they are bodies and pushed.
    Event<Object&> Fractured;

private:
    void Created() override;
    Object& BuildModelPieces();

    /// What the break hides; without it, every child but the pieces' root, and the part's own colliders.
    Ref<Object> intact;
    Ref<Object> piecesRoot;
    /// Made into the pieces' root when none is set.
    Template<Object> pieces;
    /// Else the pieces of this model become the root: a mesh and a convex collider each, drawn with
    /// `pieceMaterials` (the outside first, the cut faces last), placed as the model places them.
    ModelPieces model;
    std::vector<std::shared_ptr<const Material>> pieceMaterials;
    /// Kilograms, shared out evenly among the pieces.
    float mass = 1.0F;
    /// Newton seconds for each piece, away from the point.
    float pushForce = 1.0F;
    /// Seconds of game time before the debris starts to fade.
    float lifetime = 4.0F;
    /// Seconds of game time in which it shrinks away.
    float fadeDuration = 0.5F;

    bool fractured = false;
    CompletionSource<> completion;
};

/// Pieces that expire: after `lifetime` seconds of game time their children shrink to nothing over `fadeDuration`,
/// and then the object goes. It counts physics steps, so it keeps time with the pieces' motion.
class Debris final : public Component {
public:
    static void Describe(TypeBuilder<Debris>& type);

    float lifetime = 4.0F;
    float fadeDuration = 0.5F;

private:
    void PhysicsStep() override;

    float age = 0.0F;
    std::vector<std::pair<Ref<Object>, Vector3>> startScales;
};

}  // namespace Engine
