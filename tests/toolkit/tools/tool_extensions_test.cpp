/*
 * Checks the small helpers of the toolkit one by one: layer masks, colour tags, scene paths,
 * references to destroyed objects and advert results, followed by the component that hides the
 * user interface. The first two and the advert check need no world; the others create one because
 * they work on scene objects.
 */
#include "toolkit/tools/tool_extensions.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "support/test_world.h"
#include "toolkit/tools/hide_ui.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

// The mask has bit 1 set. Layer 33 counts as 33 - 32 = 1 and is contained, while 32 counts as 0
// and is not. Shifting a 32-bit value by 32 or more is undefined in C++, so the wrap is needed.
TEST(ToolExtensions, ALayerCountsModuloThirtyTwo) {
    const Engine::LayerMask mask{0b10U};
    EXPECT_TRUE(Contains(mask, 1));
    EXPECT_TRUE(Contains(mask, 33));
    EXPECT_FALSE(Contains(mask, 0));
    EXPECT_FALSE(Contains(mask, 32));
    EXPECT_TRUE(Contains(Engine::LayerMask::Everything(), 31));
}

TEST(ToolExtensions, ColourTagsTakeTheLowByteOfEachComponentAndIgnoreAlpha) {
    // 0.5 * 255 = 127.5 is cut to 127, or 7F. 1.5 * 255 = 382.5 is cut to 382, or 17E, whose low
    // byte is 7E: a component above 1 wraps round instead of stopping at FF.
    EXPECT_EQ(ToColor("abc", {0.5F, 1.5F, 0.0F, 0.0F}), "<color=#7F7E00>abc</color>");
    EXPECT_EQ(ToRed("a"), "<color=#FF0000>a</color>");
    EXPECT_EQ(ToGreen("a"), "<color=#00FF00>a</color>");
    EXPECT_EQ(ToBlue("a"), "<color=#0000FF>a</color>");
    // This yellow is not the pure FFFF00.
    EXPECT_EQ(ToYellow("a"), "<color=#FFEB04>a</color>");
    EXPECT_EQ(ToCyan("a"), "<color=#00FFFF>a</color>");
    EXPECT_EQ(ToMagenta("a"), "<color=#FF00FF>a</color>");
}

TEST(ToolExtensions, AScenePathRunsFromTheRootAndAReferenceThatWentIsDestroyed) {
    Engine::Testing::TestWorld app;
    Engine::Object& root = Engine::CreateObject("Level");
    Engine::Object& hand = Engine::CreateObject("Hand", &Engine::CreateObject("Arm", &root));
    EXPECT_EQ(GetScenePath(root), "Level");
    EXPECT_EQ(GetScenePath(hand), "Level/Arm/Hand");

    const Engine::Ref<Engine::Object> arm = hand.GetParent();
    // A reference that was never set counts as destroyed too.
    EXPECT_TRUE(IsDestroyed(Engine::Ref<Engine::Object>()));
    EXPECT_FALSE(IsDestroyed(arm));
    // Destroying the root takes Arm with it. A frame runs before the check, so the test does not
    // ask for the change within the call.
    Engine::Destroy(root);
    app.Frames();
    EXPECT_TRUE(IsDestroyed(arm));
}

TEST(ToolExtensions, OnlyAWatchedOrClickedAdIsASuccess) {
    using Sdk::AdWatchResult;
    for (const AdWatchResult result : {AdWatchResult::Closed, AdWatchResult::NotAvailable, AdWatchResult::Disabled,
                                       AdWatchResult::NotTimeForAd, AdWatchResult::OnCooldown}) {
        EXPECT_FALSE(IsSuccessful(result)) << static_cast<int>(result);
    }
    EXPECT_TRUE(IsSuccessful(AdWatchResult::Watched));
    EXPECT_TRUE(IsSuccessful(AdWatchResult::Clicked));
}

TEST(ToolExtensions, TheHidingSwitchFadesTheFirstActiveRootOfItsTypeAndIgnoresTheOthers) {
    Engine::Testing::TestWorld app;
    const auto makeRoot = [](std::string name, Framework::UiRootType type) -> Engine::CanvasGroup& {
        Engine::Object& object = Engine::CreateObject(std::move(name));
        object.AddComponent<Framework::UiRoot>().type = type;
        return object.AddComponent<Engine::CanvasGroup>();
    };
    Engine::CanvasGroup& global = makeRoot("Global", Framework::UiRootType::Global);
    Engine::CanvasGroup& hidden = makeRoot("Hidden", Framework::UiRootType::Local);
    // Created before Local and of the same type, this root would be found first if inactive ones
    // were not skipped.
    hidden.GetObject().SetActive(false);
    Engine::CanvasGroup& local = makeRoot("Local", Framework::UiRootType::Local);
    auto& hiding = Engine::CreateObject("Switch").AddComponent<HideUIComponent>();

    // The switch keeps its default type, which the checks below show to be Local. No frame runs
    // before them, so the alpha changes within the call.
    hiding.Hide();
    EXPECT_EQ(local.alpha, 0.0F);
    EXPECT_EQ(global.alpha, 1.0F);
    EXPECT_EQ(hidden.alpha, 1.0F);
    hiding.Show();
    EXPECT_EQ(local.alpha, 1.0F);

    Engine::World::Current().DestroyImmediate(local.GetObject());
    // Both Local roots have to go, which leaves Global as the one the switch might wrongly take.
    Engine::World::Current().DestroyImmediate(hidden.GetObject());
    hiding.Hide();
    EXPECT_EQ(global.alpha, 1.0F) << "with no root of its type, it does nothing";
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
