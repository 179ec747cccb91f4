/*
 * Checks that one pass over a content folder collects the faults of templates, scenes and settings
 * together, where a single load would throw.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"

namespace Engine::Testing {
namespace {

using ContentCheck = ContentTest;

TEST_F(ContentCheck, CollectsEveryFaultOfEveryKindOfFile) {
    Write("Good/Crate.json", R"({"components": [{"type": "CoinSpawner", "coins": 2}]})");
    Write("Bad/Two.json",
          R"({"components": [{"type": "Coffer", "sinkDelays": 1}, {"type": "Coffer", "spawner": "#ghost"},
        {"type": "Coffer", "label": "fine"}], "children": [{"name": "Loose", "extends": "Bad/Base"}]})");
    Write("Bad/Base.json", R"({"components": [{"type": "Gobbler"}]})");
    Write("Settings/Broken.json", R"({"type": "CacheSettings", "size": "big", "colour": 1})");
    Write("Scenes/Broken.json", R"({"roots": [{"layer": "Lava", "children": [{"extends": "Good/Crate"}]}]})");
    Write("Config/Remote.json", R"([1, 2, 3])");
    Write("Layers.json", R"({"layers": ["Default", "Player"]})");

    std::vector<std::string> found;
    // The folder named here is left out of the check, so the bare array in Config/Remote.json is
    // not reported.
    for (const ContentFault& fault : content.CheckAll({"Config"})) {
        found.push_back(fault.file + " | " + fault.field);
    }
    // Faults come sorted by file and then by field, so colour stands before size although the file
    // has them the other way round. Bad/Two extends the broken Bad/Base, but that fault is listed
    // once, under the file that contains it.
    EXPECT_EQ(found, (std::vector<std::string>{
                         "Bad/Base.json | components[0].type",
                         "Bad/Two.json | components[0].sinkDelays",
                         "Bad/Two.json | components[1].spawner",
                         "Scenes/Broken.json | roots[0].layer",
                         "Settings/Broken.json | colour",
                         "Settings/Broken.json | size",
                     }));
    EXPECT_TRUE(content.LoadTemplate("Good/Crate"));
    EXPECT_THROW(content.LoadTemplate("Bad/Two"), DataError) << "a template with faults is not kept";
}

}  // namespace
}  // namespace Engine::Testing
