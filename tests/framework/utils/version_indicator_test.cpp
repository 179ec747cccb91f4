/*
 * Checks that a label with a VersionIndicator shows the prefix followed by the engine's version,
 * for two different prefixes. Each object is put together while inactive and then activated.
 */
#include "framework/utils/version_indicator.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/platform/identity.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {
namespace {

TEST(VersionIndicator, ALabelShowsItsPrefixAndTheVersionAsItIsCreated) {
    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    Engine::WriteFile(folder / "content" / "scene.json", "{}");
    Engine::Application application({.contentFolder = folder / "content", .dataFolder = folder / "data", .seed = 1});
    for (const std::string prefix : {"v", "Build "}) {
        // Inactive until its fields are set, as an instance of a template is.
        Engine::Object& object = Engine::CreateObject("Version");
        object.SetActive(false);
        auto& label = object.AddComponent<Engine::Text>();
        object.AddComponent<VersionIndicator>().prefix = prefix;
        // The prefix has to be set before this call. No frame runs before the text is read, so the
        // label must be filled in during the activation itself.
        object.SetActive(true);
        EXPECT_EQ(label.GetText(), prefix + Engine::GetVersion());
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
