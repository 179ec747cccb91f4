/*
 * Drives the tester components through a sphere search and a ray cast over two spheres ahead of
 * the searcher, and judges them mainly by the log they leave. Each tester is given its locator,
 * then one of its Test methods starts the search and logs a start line, a line for each result and
 * a total. Logged() reads those lines back, while errors are fetched from the captured log
 * separately.
 */
#include "toolkit/locators/locator_testers.h"

#include "engine/render/debug_lines.h"
#include "locator_fixture.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

class LocatorTesters : public LocatorTest {
protected:
    std::vector<std::string> Logged() const { return log.GetTexts(Engine::Log::Level::Log); }
};

TEST_F(LocatorTesters, ATestLogsItsStartEachResultWithALineAndItsTotal) {
    TargetAhead("Near", 2.0F);
    TargetAhead("Far", 4.0F);
    Engine::DebugLines::Clear();

    auto& sphere = searcher.AddComponent<SphereLocator>();
    sphere.locationAnchor = searcher.GetTransform();
    sphere.locationMask = Engine::LayerMask::Everything();
    sphere.expandRadius = 10.0F;
    sphere.expandDuration = 0.0F;
    auto& statics = searcher.AddComponent<StaticLocatorTester>();
    statics.locator = sphere;
    // The locator's expandDuration is 0, so the delayed search ends within this call and no frame
    // has to run. The four lines are the start, Near, Far and the total.
    statics.TestTransformsDelayed_Unique();
    const std::vector<std::string> lines = Logged();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], "<color=#FFEB04>Delayed-locator-<Transform>-unique started</color>");
    EXPECT_EQ(lines[1].rfind("<color=#00FF00>Time: ", 0), 0U) << lines[1];
    EXPECT_NE(lines[1].find(". Located result:Near with collider:Near at position:"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[3],
              "<color=#FFEB04>Delayed-locator-<Transform>-unique ended </color>"
              "<color=#FFEB04>Overall located results: 2</color>");
    ASSERT_EQ(Engine::DebugLines::GetLines().size(), 2U);
    const Engine::DebugLines::Line& beam = Engine::DebugLines::GetLines()[0];
    EXPECT_EQ(beam.to - beam.from, Engine::Vector3(0.0F, 1.0F, 0.0F));
    EXPECT_EQ(beam.seconds, 1.0F);

    const std::size_t before = Logged().size();
    auto& cast = searcher.AddComponent<RayCastLocator>();
    cast.locationAnchor = searcher.GetTransform();
    cast.locationMask = Engine::LayerMask::Everything();
    cast.castDistance = 10.0F;
    cast.castDuration = 0.5F;
    cast.castAll = true;
    auto& casts = searcher.AddComponent<CastLocatorTester>();
    casts.locator = cast;
    casts.TestTransformsExpanding_Duplicating();
    EXPECT_EQ(Logged().size(), before + 1) << "The expanding cast starts at no distance.";
    // At 60 frames a second, 40 frames are about 0.67 s, which covers the cast's 0.5 s and its
    // closing line.
    app.Frames(40);
    EXPECT_EQ(Logged().back(),
              "<color=#FFEB04>Expanding-locator-<Transform>-duplicating ended </color>"
              "<color=#FFEB04>Overall located results: 2</color>");
}

TEST_F(LocatorTesters, ATestWithoutALocatorLogsItsStartAndThenItsError) {
    auto& tester = searcher.AddComponent<StaticLocatorTester>();
    tester.TestAttackReceiversExpanding_Unique();
    // Comparing the whole list also shows that no total line follows when the search has no
    // locator.
    EXPECT_EQ(Logged(),
              std::vector<std::string>{"<color=#FFEB04>Expanding-locator-<AttackReceiver>-unique started</color>"});
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Error).size(), 1U);
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
