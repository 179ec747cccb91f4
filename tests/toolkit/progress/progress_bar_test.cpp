/*
 * Checks how progress bars turn a progress into a visible fill, at once through Init and over
 * several frames through UpdateProgressTo. The fixture counts what the bar's two events send, so
 * each test can compare the picture, the stored progress and the notifications. Animation runs on
 * tweens attached to the loop, so it moves only while frames run.
 */
#include "toolkit/progress/progress_bar.h"

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

class ProgressBars : public ::testing::Test {
protected:
    ProgressBars() {
        tweens.Attach(app.loop);
        bar.fillImage = image;
        bar.OnProgressUpdated.Add(&bar, [this](float progress) { updates.push_back(progress); });
        bar.OnProgressFulfilled.Add(&bar, [this] { ++fulfilled; });
    }

    Engine::Testing::TestWorld app;
    Engine::Tweens tweens{app.GetClock()};
    Engine::Object& object = Engine::CreateObject("Bar");
    Engine::Image& image = object.AddComponent<Engine::Image>();
    ImageFillProgressBar& bar = object.AddComponent<ImageFillProgressBar>();
    std::vector<float> updates;
    int fulfilled = 0;
};

TEST_F(ProgressBars, AProgressShowsTheMinimumPlusItsClampedShareOfTheRest) {
    struct Case {
        float maximum;
        float progress;
        float view;
        bool full;
    };
    // The views follow from a minimum of 0.07: (0.07 + share * (maximum - 0.07)) / maximum, with
    // the share being progress / maximum clamped to 0..1. For maximum 2 and progress 1 that is
    // (0.07 + 0.5 * 1.93) / 2 = 0.5175. A maximum of 0 shows nothing and is never full.
    for (const Case& shown :
         {Case{1.0F, 0.0F, 0.07F, false}, Case{1.0F, 0.5F, 0.535F, false}, Case{1.0F, 1.0F, 1.0F, true},
          Case{1.0F, 2.5F, 1.0F, true}, Case{1.0F, -1.0F, 0.07F, false}, Case{2.0F, 1.0F, 0.5175F, false},
          Case{0.0F, 1.0F, 0.0F, false}}) {
        SCOPED_TRACE(::testing::Message() << "maximum " << shown.maximum << ", progress " << shown.progress);
        updates.clear();
        fulfilled = 0;
        bar.maximumViewValue = shown.maximum;
        bar.Init(shown.progress);
        EXPECT_NEAR(image.GetFillAmount(), shown.view, 1e-6F);
        EXPECT_EQ(updates, std::vector<float>{shown.progress});
        EXPECT_EQ(bar.GetCurrentProgress(), shown.progress) << "The progress itself is kept unclamped.";
        EXPECT_EQ(fulfilled, shown.full ? 1 : 0);
    }
}

TEST_F(ProgressBars, AnUpdateAnimatesEveryFrameAndALaterOneTakesOverFromWhereItStood) {
    bar.Init(0.0F);
    updates.clear();
    const Engine::Task<bool> first = bar.UpdateProgressTo(1.0F);
    EXPECT_TRUE(updates.empty()) << "Nothing moves inside the call.";
    app.Frames(15);
    ASSERT_FALSE(first.IsCompleted());
    EXPECT_TRUE(std::ranges::is_sorted(updates));
    // The second update must start from this value, so it is read before that call.
    const float reached = bar.GetCurrentProgress();
    EXPECT_GT(reached, 0.2F);
    EXPECT_LT(reached, 0.8F);

    const Engine::Task<bool> second = bar.UpdateProgressTo(0.0F, 1.0F);
    ASSERT_TRUE(first.IsCompleted()) << "A new update ends the running one at once.";
    EXPECT_TRUE(first.GetResult());
    EXPECT_EQ(bar.GetCurrentProgress(), reached) << "...where it stood, without jumping to its end.";
    app.Frames(1);
    // One frame is a sixtieth of the 1 s animation, so the bar has moved down but by less than
    // 0.1. A jump to either end would break one of the two bounds.
    EXPECT_LT(bar.GetCurrentProgress(), reached);
    EXPECT_GT(bar.GetCurrentProgress(), reached - 0.1F);
    app.RunFor(1.0);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(bar.GetCurrentProgress(), 0.0F);
    // The first update was cut off before it was full, and its completion alone must not count as
    // fulfilment.
    EXPECT_EQ(fulfilled, 0);

    const Engine::Task<bool> full = bar.UpdateProgressTo(1.0F);
    app.RunFor(0.6);
    ASSERT_TRUE(full.IsCompleted());
    EXPECT_EQ(image.GetFillAmount(), 1.0F);
    EXPECT_GE(fulfilled, 1) << "At least the last frame shows it full.";
}

TEST(SizeDeltaProgressBars, TheFilledWidthIsAShareOfTheBodysWidth) {
    Engine::Testing::TestWorld app;
    Engine::Object& body = Engine::CreateObject("Body");
    auto& bodyRect = body.AddComponent<Engine::RectTransform>();
    bodyRect.SetSizeDelta({400.0F, 40.0F});
    Engine::Object& fill = Engine::CreateObject("Fill", &body);
    auto& fillRect = fill.AddComponent<Engine::RectTransform>();
    fillRect.SetSizeDelta({10.0F, 30.0F});
    auto& bar = body.AddComponent<SizeDeltaProgressBar>();
    bar.body = bodyRect;
    bar.fillTransform = fillRect;
    bar.Init(0.5F);
    // 400 * 0.535 = 214, the same share as an image shows at progress 0.5. The height stays as it
    // was.
    EXPECT_NEAR(fillRect.GetSizeDelta().x, 214.0F, 1e-3F);
    EXPECT_EQ(fillRect.GetSizeDelta().y, 30.0F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
