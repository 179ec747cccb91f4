#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/platform/identity.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/text.h"
#include "framework/utils/utils_installer.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {
namespace {

TEST(VersionIndicators, PutTheirPrefixBeforeTheVersionOnTheirLabelAsTheyAreCreated) {
    const Engine::Testing::TemporaryFolder folder;
    Engine::WriteFile(folder / "content/Labels.json", R"({"name": "Labels", "children": [
        {"name": "Plain", "components": [{"type": "Text", "text": "?"}, {"type": "VersionIndicator"}]},
        {"name": "Named", "components": [{"type": "Text"}, {"type": "VersionIndicator", "prefix": "Version "}]},
        {"name": "Hidden", "active": false,
         "components": [{"type": "Text", "text": "?"}, {"type": "VersionIndicator"}]},
        {"name": "Bare", "components": [{"type": "VersionIndicator"}]}]})");
    Engine::Application application(Engine::ApplicationOptions{
        .contentFolder = folder / "content",
        .dataFolder = folder / "data",
        .seed = 1,
        .clock = Engine::ClockKind::Virtual,
        .addTypes = AddUtilsTypes,
    });
    Engine::Object& labels = Engine::Resources::LoadTemplate("Labels").Instantiate();
    const auto shown = [&labels](std::string_view name) {
        return labels.FindChild(name)->GetComponent<Engine::Text>()->GetText();
    };
    EXPECT_EQ(shown("Plain"), "v" + Engine::GetVersion());
    EXPECT_EQ(shown("Named"), "Version " + Engine::GetVersion());
    EXPECT_EQ(shown("Hidden"), "?") << "created only when first shown";
    labels.FindChild("Hidden")->SetActive(true);
    EXPECT_EQ(shown("Hidden"), "v" + Engine::GetVersion());
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
