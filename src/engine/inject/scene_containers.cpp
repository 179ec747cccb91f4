/*
 * Ties a child container to each activating scene and drops it when that scene unloads. An
 * activation makes the child, lets the installers bind through Installing, starts it and then
 * hands the scene an injector that draws from it; the world's default injector draws from the
 * application's container instead. The list of opened pairs links activation to unloading and
 * serves the lookups.
 */
#include "engine/inject/scene_containers.h"

#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// The world's injectors run inside the world's own calls: an injection that fails is reported for its
/// component, and the others are still injected.
void InjectReporting(Container& container, Object& tree) {
    tree.VisitTree(true, [&container](const Object& object) {
        for (const auto& component : object.GetComponents()) {
            try {
                container.Inject(*component);
            } catch (...) {
                Log::ReportUnhandled(std::current_exception());
            }
        }
        return true;
    });
}

}  // namespace

SceneContainers::SceneContainers(World& scenes, Container& applicationContainer)
    : world(scenes), application(applicationContainer) {
    world.SetDefaultInjector([this](Object& tree) { InjectReporting(application, tree); });
    world.SceneActivating.Add(this, [this](Scene& scene) { Open(scene); });
    world.SceneUnloaded.Add(this, [this](Scene& scene) { Close(scene); });
}

SceneContainers::~SceneContainers() {
    world.SceneActivating.RemoveAll(this);
    world.SceneUnloaded.RemoveAll(this);
    world.SetDefaultInjector({});
    for (const auto& [scene, container] : opened) {
        // The injector goes first, because its lambda holds a reference to the container that the
        // next call frees.
        const_cast<Scene*>(scene)->SetInjector({});
        application.RemoveChild(*container);
    }
}

Container* SceneContainers::Find(const Scene& scene) const {
    const auto found = std::ranges::find(opened, &scene, &std::pair<const Scene*, Container*>::first);
    return found != opened.end() ? found->second : nullptr;
}

void SceneContainers::Open(Scene& scene) {
    Container& container = application.MakeChild();
    container.SetScene(&scene);
    // Listed before the installers run, so Find already answers for this scene while they bind.
    opened.emplace_back(&scene, &container);
    try {
        Installing.Raise(scene, container);
    } catch (...) {
        Log::ReportUnhandled(std::current_exception());
    }
    try {
        // Runs even after a failed installer, with whatever was bound by then.
        container.Start();
    } catch (...) {
        Log::ReportUnhandled(std::current_exception());
    }
    // Set after both steps, whether or not they failed, so the scene draws from its own container
    // either way.
    scene.SetInjector([&container](Object& tree) { InjectReporting(container, tree); });
}

void SceneContainers::Close(Scene& scene) {
    const auto found = std::ranges::find(opened, &scene, &std::pair<const Scene*, Container*>::first);
    if (found == opened.end()) {
        return;
    }
    Container& container = *found->second;
    // The reference names the container itself, not the list entry, so it stays usable after the
    // erase.
    opened.erase(found);
    application.RemoveChild(container);
}

}  // namespace Engine
