#include "dev/check.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

TEST(Check, ListsEachFaultAsFileFieldAndReasonWithTheGameTypesKnown) {
    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    Engine::WriteFile(folder / "Props" / "Spinner.json",
                      R"({"name": "Spinner", "components": [{"type": "TweenAnimation"}]})");
    Engine::WriteFile(folder / "Props" / "Box.json", R"({"name": "Box", "components": [{"type": "Crate"}]})");
    Engine::WriteFile(folder / "Broken.json", R"({"name": )");

    const std::vector<std::string> faults = ListContentFaults(folder.Get());
    ASSERT_EQ(faults.size(), 2U);
    EXPECT_TRUE(faults[0].starts_with("Broken.json: line 1, column")) << faults[0];
    EXPECT_TRUE(faults[1].starts_with("Props/Box.json: components[0].type: ")) << faults[1];
    EXPECT_NE(faults[1].find("Crate"), std::string::npos) << faults[1];

    std::filesystem::remove(folder / "Broken.json");
    std::filesystem::remove(folder / "Props" / "Box.json");
    EXPECT_EQ(CheckContent(folder.Get()), 0);
}

}  // namespace
}  // namespace Kestrova::Dev
