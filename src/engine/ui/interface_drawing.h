#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_source.h"
#include "engine/ui/graphic.h"

namespace Engine {

class Canvas;
class Interface;
class Object;
class ParticleSystem;

/// Draws the canvases of an interface through the graphics' dynamic batches. Each canvas draws its graphics in
/// the order of a walk down its tree; graphics that follow each other with the same texture share a batch, so a
/// panel of text costs one call, and masks clip through the stencil. Screen canvases come over the world in
/// screen pixels, whatever the cameras' masks, also when there is no camera; world canvases draw in the scene for
/// every camera whose mask holds their layer, blended with the other see-through things by distance. Particle systems
/// under a screen canvas draw with it, in canvas units and in the order of the walk, rather than in the cameras'
/// pictures.
class InterfaceDrawing final : public IDrawSource {
public:
    explicit InterfaceDrawing(Interface& owner) : ui(owner) {}

    /// Whether the system lies under a screen canvas, which draws it rather than the cameras.
    static bool DrawsParticles(const ParticleSystem& system);

    void CollectDraws(const Camera& camera, std::vector<DynamicBatch>& batches) override;
    void CollectScreenDraws(std::vector<DynamicBatch>& batches) override;

    /// The batches of one canvas, laid out first: in screen pixels, or in the world at `sortDistance`.
    void AddCanvas(Canvas& canvas, bool screenSpace, float sortDistance, std::vector<DynamicBatch>& batches);

private:
    struct Pass {
        std::vector<DynamicBatch>* batches;
        bool screenSpace;
        float sortDistance;
        int layer;
        /// Screen pixels per canvas unit.
        float scale;
        /// The outline of the whole canvas plane, which inverted masks raise the stencil over.
        Rect everywhere;
    };

    void AddObject(const Object& object, int level, Pass& pass);
    /// Moves the geometry into the world and onto the last batch when it can join it.
    void Emit(const Object& object, const InterfaceGeometry& shape, StencilMode stencil, int reference, float alphaClip,
              Pass& pass);
    /// The last batch when one of these settings can join it, else a new one.
    DynamicBatch& BatchFor(const std::shared_ptr<const Material>& material, StencilMode stencil, int reference,
                           float alphaClip, Pass& pass);
    std::shared_ptr<const Material> MaterialFor(const std::shared_ptr<const Texture>& texture);

    Interface& ui;
    struct Kept {
        std::weak_ptr<const Texture> texture;
        std::shared_ptr<const Material> material;
    };
    std::unordered_map<std::uint64_t, Kept> materials;
    std::shared_ptr<const Material> plain;
    InterfaceGeometry geometry;
};

}  // namespace Engine
