#pragma once

#include <functional>
#include <memory>

#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "framework/debug/debug_components.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {

/// A headless application of the given build on a virtual clock, over the folder's "content" and "data", whose data
/// may name the debug panel's types and whatever `addTypes` adds.
inline std::unique_ptr<Engine::Application> MakeDebugApplication(
    const Engine::Testing::TemporaryFolder& folder, Engine::Identity identity = {},
    const std::function<void(Engine::TypeRegistry&)>& addTypes = {}) {
    return std::make_unique<Engine::Application>(Engine::ApplicationOptions{
        .contentFolder = folder / "content",
        .dataFolder = folder / "data",
        .identity = identity,
        .seed = 1,
        .clock = Engine::ClockKind::Virtual,
        .addTypes =
            [addTypes](Engine::TypeRegistry& registry) {
                if (addTypes) {
                    addTypes(registry);
                }
                AddDebugTypes(registry);
            },
    });
}

}  // namespace Kestrova::Vortane::Framework
