/*
 * Turns canvases into batches of vertices that the graphics draw in sequence. CollectDraws and
 * CollectScreenDraws share the canvases out, and AddCanvas lays one out and starts the walk.
 * AddObject emits an object's own graphics, then its particles, then its children between the
 * stencil writes of its mask. Emit and BatchFor append to the list's end, so the order of the
 * calls is the order of drawing. The Pass carries what stays the same for a whole canvas, while
 * the mask level goes down the recursion as an argument.
 */
#include "engine/ui/interface_drawing.h"

#include "engine/particles/particle_system.h"
#include "engine/particles/particles.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

/// A screen canvas tied to a camera draws with it while that camera draws.
bool DrawsWithCamera(const Canvas& canvas) {
    // A canvas whose camera is missing or inactive counts as untied, so it falls back to the plain
    // screen draws and does not vanish with the camera.
    const Camera* camera = canvas.camera.Get();
    return camera != nullptr && camera->IsActiveAndEnabled();
}

}  // namespace

bool InterfaceDrawing::DrawsParticles(const ParticleSystem& system) {
    const Canvas* root = nullptr;
    // Climbs to the top and overwrites `root` on the way, so the outermost canvas decides and the
    // mode of a nested one does not matter.
    for (const Object* object = &system.GetObject(); object != nullptr; object = object->GetParent()) {
        if (const Canvas* canvas = object->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root != nullptr && root->mode == CanvasMode::Screen;
}

void InterfaceDrawing::CollectDraws(const Camera& camera, std::vector<DynamicBatch>& batches) {
    const Vector3 eye = camera.GetTransform().GetPosition();
    for (Canvas* canvas : ui.GetCanvases()) {
        if (canvas->mode == CanvasMode::World) {
            if (camera.cullingMask.Contains(canvas->GetObject().GetLayer())) {
                // The lower bound keeps the distance positive even when the camera stands exactly
                // at the canvas.
                const float distance = std::max(glm::distance(eye, canvas->GetTransform().GetPosition()), 1e-4F);
                AddCanvas(*canvas, false, distance, batches);
            }
        } else if (canvas->camera.Get() == &camera && DrawsWithCamera(*canvas)) {
            AddCanvas(*canvas, true, 0.0F, batches);
        }
    }
}

void InterfaceDrawing::CollectScreenDraws(std::vector<DynamicBatch>& batches) {
    for (Canvas* canvas : ui.GetCanvases()) {
        // The exact opposite of the camera test in CollectDraws, so a screen canvas is not drawn
        // by both.
        if (canvas->mode == CanvasMode::Screen && !DrawsWithCamera(*canvas)) {
            AddCanvas(*canvas, true, 0.0F, batches);
        }
    }
}

void InterfaceDrawing::AddCanvas(Canvas& canvas, bool screenSpace, float sortDistance,
                                 std::vector<DynamicBatch>& batches) {
    canvas.LayOut();
    auto* rect = canvas.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // Far beyond the canvas in its own plane, for the stencil of inverted masks.
    const Rect own = rect->GetRect();
    // An 800 by 600 canvas gets a reach of 8000, so the quad is 16800 wide and 16600 high. The 1
    // keeps it from shrinking to nothing when the canvas has no size.
    const float reach = 10.0F * std::max({own.width, own.height, 1.0F});
    Pass pass{&batches,
              screenSpace,
              sortDistance,
              canvas.GetObject().GetLayer(),
              canvas.GetScaleFactor(),
              {own.x - reach, own.y - reach, own.width + 2.0F * reach, own.height + 2.0F * reach}};
    AddObject(canvas.GetObject(), 0, pass);
}

void InterfaceDrawing::AddObject(const Object& object, int level, Pass& pass) {
    // Returning here leaves out the whole subtree, masks included.
    if (!object.IsActive()) {
        return;
    }
    // The level is the number of masks around this object. Its own graphics use that level and not
    // the raised one, because its own mask applies only to its children.
    const StencilMode inside = level > 0 ? StencilMode::Inside : StencilMode::Off;
    const ImageMask* imageMask = nullptr;
    // With several enabled image masks the last one counts.
    for (const ImageMask* mask : object.GetComponents<ImageMask>()) {
        if (mask->IsEnabled()) {
            imageMask = mask;
        }
    }
    Image* maskImage = imageMask != nullptr ? object.GetComponent<Image>() : nullptr;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->IsEnabled() || (graphic == maskImage && !imageMask->showMaskGraphic)) {
            continue;
        }
        // One buffer serves the whole walk, which works because Emit copies it into a batch before
        // the recursion reaches a child.
        geometry.Clear();
        graphic->AddGeometry(geometry);
        Emit(object, geometry, inside, level, 0.0F, pass);
    }
    // Matches DrawsParticles: systems under a world canvas are left to the cameras.
    if (pass.screenSpace) {
        for (const ParticleSystem* system : object.GetComponents<ParticleSystem>()) {
            if (system->IsEnabled() && system->material && system->look != ParticleLook::Mesh &&
                system->GetParticleCount() > 0) {
                ParticleView view;
                view.sizeScale = pass.scale;
                DynamicBatch& batch = BatchFor(system->material, inside, level, 0.0F, pass);
                // The batch may already hold quads from earlier objects, so only vertices from
                // here on are flattened. With 40 in it, the loop starts at 40.
                const std::size_t first = batch.vertices.size();
                Particles::AddQuads(*system, view, batch);
                // Flat on the canvas, however far they have flown across it.
                const float plane = object.GetTransform().GetPosition().z;
                for (std::size_t vertex = first; vertex < batch.vertices.size(); ++vertex) {
                    batch.vertices[vertex].position.z = plane;
                }
            }
        }
    }

    // A mask raises the stencil over its shape, its children draw where it is raised, and it lowers it again.
    InterfaceGeometry shape;
    float clip = 0.0F;
    bool inverted = false;
    bool masks = false;
    auto* rect = object.GetComponent<RectTransform>();
    // The first enabled rectangle mask wins and also takes precedence over an image mask, which is
    // looked at only when `masks` is still false.
    for (const RectMask* mask : object.GetComponents<RectMask>()) {
        if (mask->IsEnabled() && rect != nullptr && !masks) {
            shape.AddQuad(rect->GetRect(), {0.0F, 0.0F, 1.0F, 1.0F}, Color::White());
            inverted = mask->inverted;
            masks = true;
        }
    }
    if (!masks && imageMask != nullptr && maskImage != nullptr && maskImage->IsEnabled()) {
        maskImage->AddGeometry(shape);
        clip = imageMask->alphaCutoff;
        inverted = imageMask->inverted;
        masks = true;
        // The shape counts whatever the tint's alpha.
        for (DynamicVertex& vertex : shape.vertices) {
            vertex.color = Color::White();
        }
    }
    InterfaceGeometry everywhere;
    if (masks) {
        // An inverted mask raises the whole plane and then lowers the shape again. From level 0,
        // the plane goes to 1 and the shape back to 0, so children at level 1 show only around it.
        // The lowering refers to level + 1 because the raise has already happened.
        if (inverted) {
            everywhere.AddQuad(pass.everywhere, {0.0F, 0.0F, 1.0F, 1.0F}, Color::White());
            Emit(object, everywhere, StencilMode::Raise, level, 0.0F, pass);
            Emit(object, shape, StencilMode::Lower, level + 1, clip, pass);
        } else {
            Emit(object, shape, StencilMode::Raise, level, clip, pass);
        }
    }
    const int childLevel = masks ? level + 1 : level;
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        AddObject(object.GetChild(i), childLevel, pass);
    }
    if (masks) {
        // A plain mask has not needed the large quad yet; an inverted one reuses its own. Lowering
        // over the whole plane undoes either kind, and it must follow the children, which need the
        // raised level.
        if (everywhere.vertices.empty()) {
            everywhere.AddQuad(pass.everywhere, {0.0F, 0.0F, 1.0F, 1.0F}, Color::White());
        }
        Emit(object, everywhere, StencilMode::Lower, level + 1, 0.0F, pass);
    }
}

void InterfaceDrawing::Emit(const Object& object, const InterfaceGeometry& shape, StencilMode stencil, int reference,
                            float alphaClip, Pass& pass) {
    // Leaves before BatchFor, so a graphic without geometry neither adds an empty batch nor breaks
    // up a run of joined ones.
    if (shape.indices.empty()) {
        return;
    }
    // A stencil write needs its texture only to cut the shape out by its alpha.
    const bool textured = alphaClip > 0.0F || stencil == StencilMode::Off || stencil == StencilMode::Inside;
    // Writes that ignore the texture all take the plain material, so they can share a batch
    // whatever their images.
    const std::shared_ptr<const Material> material = MaterialFor(textured ? shape.texture : nullptr);
    DynamicBatch& batch = BatchFor(material, stencil, reference, alphaClip, pass);
    const Matrix4& toWorld = object.GetTransform().GetLocalToWorld();
    // Indices count from the shape's own first vertex and must be shifted to its place in the
    // batch: after 8 vertices, 0, 1, 2 become 8, 9, 10.
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    for (const DynamicVertex& vertex : shape.vertices) {
        batch.vertices.push_back({Vector3(toWorld * Vector4(vertex.position, 1.0F)), vertex.color, vertex.uv});
    }
    for (const std::uint32_t index : shape.indices) {
        batch.indices.push_back(base + index);
    }
}

DynamicBatch& InterfaceDrawing::BatchFor(const std::shared_ptr<const Material>& material, StencilMode stencil,
                                         int reference, float alphaClip, Pass& pass) {
    std::vector<DynamicBatch>& batches = *pass.batches;
    // Only the last batch may be joined, because an earlier one would draw the shape too soon.
    // Textures A, B, A therefore make three batches. Materials are compared by pointer, which
    // works because MaterialFor hands out the same one again for a texture.
    const bool joins = !batches.empty() && batches.back().material == material && batches.back().stencil == stencil &&
                       batches.back().stencilReference == reference && batches.back().alphaClip == alphaClip &&
                       batches.back().screenSpace == pass.screenSpace && batches.back().layer == pass.layer &&
                       batches.back().sortDistance == pass.sortDistance;
    if (!joins) {
        DynamicBatch& batch = batches.emplace_back();
        batch.material = material;
        batch.stencil = stencil;
        batch.stencilReference = reference;
        batch.alphaClip = alphaClip;
        batch.screenSpace = pass.screenSpace;
        batch.layer = pass.layer;
        batch.sortDistance = pass.sortDistance;
    }
    // The reference holds only until the next batch is added, since the vector may then move its
    // elements.
    return batches.back();
}

std::shared_ptr<const Material> InterfaceDrawing::MaterialFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture) {
        if (!plain) {
            plain = std::make_shared<Material>(ShaderLook::Interface, Color::White());
        }
        return plain;
    }
    Kept& kept = materials[texture->GetId()];
    // The cache holds textures weakly. An entry whose texture has expired is made anew, so a
    // returning id does not get the old material.
    if (!kept.material || kept.texture.expired()) {
        auto material = std::make_shared<Material>(ShaderLook::Interface, Color::White());
        material->parameters.SetTexture("mainTexture", texture);
        kept = {texture, std::move(material)};
    }
    // Textures that went take their materials with them now and then.
    if (materials.size() > 64) {
        // The caller still holds the requested texture, so its entry stays and the lookup below
        // finds it.
        std::erase_if(materials, [](const auto& entry) { return entry.second.texture.expired(); });
    }
    return materials[texture->GetId()].material;
}

}  // namespace Engine
