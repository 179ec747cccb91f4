/*
 * Builds one JSON tree by walking downwards: DumpScenes takes the scenes, DumpScene their roots,
 * DumpObject an object with its components and, by recursion, its children, and DumpComponent the
 * fields that a component's type describes. A single PathNames context goes by reference through
 * the whole walk and supplies the text for references. The tree is built from fresh values that
 * are moved into their parents, and nothing here changes the world.
 */
#include "dev/scene_dump.h"

#include "engine/scene/component.h"
#include "engine/scene/data_contexts.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Kestrova::Dev {
namespace {

using Engine::Json;

class PathNames final : public Engine::WriteContext {
public:
    std::string Describe(const Engine::Referable* target) override {
        if (const auto* object = dynamic_cast<const Engine::Object*>(target)) {
            return object->GetPath();
        }
        if (const auto* component = dynamic_cast<const Engine::Component*>(target)) {
            return component->GetObject().GetPath() + ":" + std::string(component->GetType().GetShortName());
        }
        // A null target ends here too, because dynamic_cast of null gives null, so an unset
        // reference cannot break the dump.
        return "?";
    }
};

Json Vector(Engine::Vector3 value) {
    return Json::Items{value.x, value.y, value.z};
}

Json DumpComponent(Engine::Component& component, Engine::WriteContext& context) {
    const Engine::TypeInfo& type = component.GetType();
    Json fields = Json::Object();
    // The callback gets an untyped address, and field.access does the reading, so a new component
    // type needs no code here.
    type.ForEachField(static_cast<const void*>(type.FromComponent(component)),
                      [&](const Engine::FieldInfo& field, const void* address) {
                          fields.Set(field.name, field.access->Write(address, context));
                      });
    Json dumped = Json::Object();
    dumped.Set("type", type.GetShortName());
    dumped.Set("fields", std::move(fields));
    return dumped;
}

Json DumpObject(const Engine::Object& object, Engine::WriteContext& context) {
    Json dumped = Json::Object();
    dumped.Set("name", object.GetName());
    dumped.Set("active", object.IsActive());
    dumped.Set("activeSelf", object.IsActiveSelf());
    dumped.Set("layer", object.GetLayer());
    dumped.Set("position", Vector(object.GetTransform().GetPosition()));
    Json components = Json::Array();
    for (const auto& component : object.GetComponents()) {
        components.PushBack(DumpComponent(*component, context));
    }
    dumped.Set("components", std::move(components));
    Json children = Json::Array();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        // Skipping a hidden child drops its whole subtree, including descendants that are not
        // hidden themselves.
        if (!object.GetChild(i).IsHidden()) {
            children.PushBack(DumpObject(object.GetChild(i), context));
        }
    }
    dumped.Set("children", std::move(children));
    return dumped;
}

Json DumpScene(const Engine::Scene& scene, bool active, Engine::WriteContext& context) {
    Json roots = Json::Array();
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i) {
        if (!scene.GetRoot(i).IsHidden()) {
            roots.PushBack(DumpObject(scene.GetRoot(i), context));
        }
    }
    Json dumped = Json::Object();
    dumped.Set("name", scene.GetName());
    dumped.Set("active", active);
    dumped.Set("roots", std::move(roots));
    return dumped;
}

}  // namespace

Json DumpScenes(Engine::World& world) {
    PathNames context;
    Json scenes = Json::Array();
    const std::vector<Engine::Scene*> open = world.GetScenes();
    for (const Engine::Scene* scene : open) {
        // The active scene is told by address, so two open scenes of the same name are not
        // confused.
        scenes.PushBack(DumpScene(*scene, scene == &world.GetActiveScene(), context));
    }
    // Objects kept across loads are part of what a person sees, so their scene joins when it holds any.
    if (const Engine::Scene& persistent = world.GetPersistentScene(); persistent.GetRootCount() > 0) {
        // This entry comes last and is never marked active. The root count includes hidden roots,
        // so the entry may have an empty list of roots.
        scenes.PushBack(DumpScene(persistent, false, context));
    }
    Json dump = Json::Object();
    dump.Set("scenes", std::move(scenes));
    return dump;
}

}  // namespace Kestrova::Dev
