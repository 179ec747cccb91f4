#include "toolkit/tools/tool_extensions.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

TEST(ToolExtensions, ALayerCountsModuloThirtyTwo) {
    const Engine::LayerMask mask{0b10U};
    EXPECT_TRUE(Contains(mask, 1));
    EXPECT_TRUE(Contains(mask, 33));
    EXPECT_FALSE(Contains(mask, 0));
    EXPECT_FALSE(Contains(mask, 32));
    EXPECT_TRUE(Contains(Engine::LayerMask::Everything(), 31));
}

TEST(ToolExtensions, ColourTagsTakeTheLowByteOfEachComponentAndIgnoreAlpha) {
    EXPECT_EQ(ToColor("abc", {0.5F, 1.5F, 0.0F, 0.0F}), "<color=#7F7E00>abc</color>");
    EXPECT_EQ(ToRed("a"), "<color=#FF0000>a</color>");
    EXPECT_EQ(ToGreen("a"), "<color=#00FF00>a</color>");
    EXPECT_EQ(ToBlue("a"), "<color=#0000FF>a</color>");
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
    EXPECT_TRUE(IsDestroyed(Engine::Ref<Engine::Object>()));
    EXPECT_FALSE(IsDestroyed(arm));
    Engine::Destroy(root);
    app.Frames();
    EXPECT_TRUE(IsDestroyed(arm));
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
