#include "dev/check.h"

#include <cstdio>

#include "app/modules.h"
#include "engine/assets/content.h"
#include "engine/async/scheduler.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"

namespace Kestrova::Dev {

std::vector<std::string> ListContentFaults(const std::filesystem::path& contentFolder) {
    std::error_code error;
    if (!std::filesystem::is_directory(contentFolder, error)) {
        throw Engine::Error(
            Engine::Format("No content was found in \"{0}\": build the game first, or name its "
                           "content folder with --content-dir.",
                           contentFolder.string()));
    }
    Engine::TypeRegistry types;
    Vortane::AddTypes(types);
    // Instances are built as the game builds them: in a world, with a scheduler for their coroutines.
    const Engine::Scheduler scheduler;
    const Engine::World world;
    Engine::Content content(contentFolder, types);
    std::vector<std::string> lines;
    for (const Engine::ContentFault& fault : content.CheckAll()) {
        lines.push_back(fault.field.empty() ? Engine::Format("{0}: {1}", fault.file, fault.reason)
                                            : Engine::Format("{0}: {1}: {2}", fault.file, fault.field, fault.reason));
    }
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
