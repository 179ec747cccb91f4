/*
 * Runs the whole program without rendering on a script of button presses, then reads the scene
 * dumps it wrote to see whether the ad placeholder and the shop window were active at three
 * moments.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "support/run_program.h"
#include "support/scene_dump.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Sdk {
namespace {

using Engine::Testing::FindDumpedObject;
using Engine::Testing::FindInDumpedScenes;
using Engine::Testing::RunProgram;

/// A rewarded ad from the shop covers the screen with its placeholder, which holds the tap on the shop's close button
/// and ends by itself; then the same tap closes the shop.
TEST(PlaceholderAdsTest, AFullScreenAdIsDrawnHoldsEveryTapAndEndsByItself) {
    const Engine::Testing::TemporaryFolder folder;
    const auto dump = [&](int index) { return (folder / Engine::Format("dump{0}.json", index)).string(); };
    // The three dump paths fill {0} to {2}. The first CloseShop is pressed while the ad is up, the
    // second after a wait of 2 s in which the ad has ended.
    const std::string script = Engine::Format(
        "until-window CraftingWindow 30\npress OpenShop\nuntil-window ShopWindow 10\nwait 1\npress CoinsForAd\n"
        "frames 20\ndump {0}\npress CloseShop\nwait 2\ndump {1}\npress CloseShop\nwait 1\ndump {2}\n",
        dump(0), dump(1), dump(2));
    const auto result =
        RunProgram(VORTANE_DEV_PROGRAM, {"run", "-", "--no-render", "--data-dir", (folder / "data").string()}, script);
    // Stops here on a failed run, since the dumps read below might not exist.
    ASSERT_EQ(result.status, 0) << result.output << result.errors;

    const struct {
        bool adShown;
        // After the first press the shop is still open although the ad is gone, which shows that
        // the tap was held and not delivered later.
        bool shopOpen;
    } expected[] = {{true, true}, {false, true}, {false, false}};
    for (int index = 0; index < 3; ++index) {
        const Engine::Json scenes = Engine::ParseJson(Engine::ReadFile(dump(index)), dump(index));
        const Engine::Json* ad = FindInDumpedScenes(scenes, "PlaceholderAds");
        ASSERT_NE(ad, nullptr) << "dump " << index;
        // The FullScreen object must be in each dump, even with no ad showing; its active flag
        // tells the state.
        const Engine::Json* fullScreen = FindDumpedObject((*ad)["children"], "FullScreen");
        ASSERT_NE(fullScreen, nullptr);
        EXPECT_EQ((*fullScreen)["active"].GetBool(), expected[index].adShown) << "dump " << index;
        const Engine::Json* shop = FindInDumpedScenes(scenes, "ShopWindow");
        // A shop that is absent from the dump counts as closed, just like an inactive one, and the
        // null check has to come first.
        EXPECT_EQ(shop != nullptr && (*shop)["active"].GetBool(), expected[index].shopOpen) << "dump " << index;
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Sdk
