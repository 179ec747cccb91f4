#include "dev/check.h"

#include <cstdio>

#include "app/modules.h"
#include "dev/showcase/showcase_types.h"
#include "engine/assets/content.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/platform/paths.h"
#include "game/crafting/home_rules.h"
#include "game/enemies/effects/effect_state_rules.h"
#include "game/levels/campaign_rules.h"

namespace Kestrova::Dev {

std::vector<std::string> ListContentFaults(const std::filesystem::path& contentFolder) {
    // The content is loaded and instantiated as the game does it: in an application of its own, without a
    // display, whose throwaway data folder goes afterwards.
    const std::filesystem::path dataFolder = Engine::MakeTemporaryFolder("vortane-check");
    std::vector<std::string> lines;
    {
        Engine::Application application({
            .title = "Vortane",
            .contentFolder = contentFolder,
            .dataFolder = dataFolder,
            .identity = Engine::Identity::Player(),
            .seed = 0,
            .clock = Engine::ClockKind::Virtual,
            .addTypes =
                [](Engine::TypeRegistry& registry) {
                    Vortane::AddTypes(registry);
                    AddShowcaseTypes(registry);
                },
        });
        // The configuration texts are values that code reads as text, not templates or settings.
        for (const Engine::ContentFault& fault : application.GetContent().CheckAll({"Configs"})) {
            lines.push_back(fault.field.empty()
                                ? Engine::Format("{0}: {1}", fault.file, fault.reason)
                                : Engine::Format("{0}: {1}: {2}", fault.file, fault.field, fault.reason));
        }
        // The rules of the game's own content that span files; a file that does not load was reported above.
        for (const auto list : {&Vortane::Game::ListHomeFaults, &Vortane::Game::ListEffectStateFaults,
                                &Vortane::Game::ListCampaignFaults}) {
            try {
                for (std::string& fault : list(application.GetContent())) {
                    lines.push_back(std::move(fault));
                }
            } catch (const Engine::Error&) {  // NOLINT(bugprone-empty-catch): its fault is in the list already
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    return lines;
}

int CheckContent(const std::filesystem::path& contentFolder) {
    const std::vector<std::string> faults = ListContentFaults(contentFolder);
    for (const std::string& fault : faults) {
        std::printf("%s\n", fault.c_str());
    }
    if (faults.empty()) {
        std::printf("The content has no faults.\n");
    } else {
        std::printf("%zu fault%s in the content.\n", faults.size(), faults.size() == 1 ? "" : "s");
    }
    return faults.empty() ? 0 : 1;
}

}  // namespace Kestrova::Dev
