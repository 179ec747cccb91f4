/*
 * Plays window faders on a headless application and checks position, scale, alpha and callbacks
 * while frames pass. A test makes a fader on an object of its own, starts a fade with a callback
 * that raises `finished`, and compares the state before the first frame, midway and after the end.
 * Times are real seconds run through RunFor, so each check in mid-fade leaves a margin to the
 * fade's length.
 */
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace Kestrova::Vortane::Framework::Testing {
namespace {

class FadersTest : public UiTest {
protected:
    // The base constructor has already written the scene that Build opens, and Make needs the
    // running application.
    FadersTest() { Build(); }

    /// A fader on a new object at `position`, created once its fields are set.
    template <class F>
    F& Make(Engine::Vector3 position, const std::function<void(F&)>& set = {}) {
        Engine::Object& object = Engine::CreateObject("Panel");
        object.SetActive(false);
        // Placed before the activation, so the fader finds the window at its resting place when it
        // is created.
        object.GetTransform().SetLocalPosition(position);
        F& fader = object.AddComponent<F>();
        // Calling an empty std::function throws, and most faders here need no setting up.
        if (set) {
            set(fader);
        }
        object.SetActive(true);
        return fader;
    }

    FadeFinished Count() {
        // The count runs on through a test, so a callback that came twice would show as a number
        // too high in a later check.
        return [this] { ++finished; };
    }

    int finished = 0;
};

TEST_F(FadersTest, SlidesComeFromAndLeaveTowardTheirSideAndEndWhereTheWindowStood) {
    const Engine::Vector3 start{10.0F, 20.0F, 0.0F};
    const struct {
        const char* name;
        bool horizontal;
        bool invert;
        // Where the window stands at the start of the fade-in, relative to its resting place: -300
        // is below on the y axis and left on the x axis.
        float offset;
    } cases[] = {{"from below", false, false, -300.0F},
                 {"from above", false, true, 300.0F},
                 {"from the left", true, false, -300.0F},
                 {"from the right", true, true, 300.0F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        finished = 0;
        // Taking the base type lets one lambda set up both kinds of slide.
        const auto set = [&c](SlideFader& fader) {
            fader.delta = 300;
            fader.invert = c.invert;
        };
        // The two branches need a common type, hence the casts to the base. Just the chosen branch
        // runs, so each case makes one fader.
        SlideFader& fader = c.horizontal ? static_cast<SlideFader&>(Make<RightLeftFader>(start, set))
                                         : static_cast<SlideFader&>(Make<BottomUpFader>(start, set));
        const int axis = c.horizontal ? 0 : 1;
        Engine::Transform& transform = fader.GetTransform();

        fader.FadeIn(Count());
        // The jump to the side happens within the call, before any frame: from below, y goes from
        // 20 to -280; from the right, x goes from 10 to 310.
        EXPECT_FLOAT_EQ(transform.GetLocalPosition()[axis], start[axis] + c.offset);
        RunFor(0.1);
        EXPECT_EQ(finished, 0);
        RunFor(0.15);
        EXPECT_EQ(finished, 1);
        EXPECT_FLOAT_EQ(transform.GetLocalPosition()[axis], start[axis]);

        fader.FadeOut(Count());
        RunFor(0.1);
        const float away = transform.GetLocalPosition()[axis] - start[axis];
        // The product is positive when the window moves toward the side it came from, and a
        // distance under 300 shows that it is still on its way.
        EXPECT_TRUE(away * c.offset > 0.0F && std::abs(away) < 300.0F) << away;
        RunFor(0.15);
        EXPECT_EQ(finished, 2);
        EXPECT_EQ(transform.GetLocalPosition(), start) << "back where it stood";
        Engine::Destroy(fader.GetObject());
    }
}

TEST_F(FadersTest, ABumpGrowsAsItsGroupFadesInAndShrinksBackToItsOwnSizeOnTheNextShowing) {
    BumpCrossFader& fader = Make<BumpCrossFader>({});
    Engine::CanvasGroup* group = fader.GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "added for want of one";
    group->GetObject().SetActive(true);

    fader.FadeIn(Count());
    EXPECT_FLOAT_EQ(fader.GetTransform().GetLocalScale().x, 0.8F);
    EXPECT_FLOAT_EQ(group->alpha, 0.0F);
    // At this moment the alpha is at its end but the scale is still above 1; the callback waits
    // until the scale has settled too.
    RunFor(0.12);
    EXPECT_FLOAT_EQ(group->alpha, 1.0F);
    EXPECT_GT(fader.GetTransform().GetLocalScale().x, 1.0F) << "it overshoots";
    EXPECT_EQ(finished, 0);
    RunFor(0.1);
    EXPECT_EQ(finished, 1);

    fader.FadeOut(Count());
    RunFor(0.2);
    EXPECT_EQ(finished, 2);
    EXPECT_FLOAT_EQ(group->alpha, 0.0F);
    EXPECT_FLOAT_EQ(fader.GetTransform().GetLocalScale().x, 0.9F);
    EXPECT_TRUE(fader.GetObject().IsActive()) << "the window deactivates itself";

    // The fade-out left the scale at 0.9. A fader that took the current scale as its goal would
    // end there and shrink a little more with each showing.
    fader.FadeIn(Count());
    RunFor(0.25);
    EXPECT_FLOAT_EQ(fader.GetTransform().GetLocalScale().x, 1.0F) << "not shrunk for good by the fade-out";

    Engine::Destroy(fader.GetObject());
    // Destroy requests the removal and the object lasts until a frame runs, so the reference can
    // still be used here, but not after the Frames below.
    fader.FadeOut(Count());
    Frames(20);
    EXPECT_EQ(finished, 3) << "a fader that is going never calls back";
}

TEST_F(FadersTest, CloudsCoverTheWindowForASecondOfRealTimeAndWithoutCloudsActAtOnce) {
    // No CloudsTransition exists yet, so both callbacks run inside the calls and no frame is
    // needed.
    CloudsFader& bare = Make<CloudsFader>({});
    bare.FadeIn(Count());
    bare.FadeOut(Count());
    EXPECT_EQ(finished, 2);

    Engine::CreateObject("Clouds").AddComponent<CloudsTransition>();
    CloudsFader& fader = Make<CloudsFader>({});
    // RunFor measures real time, so it still ends while the game's time stands at zero.
    application->GetScheduler().GetClock().SetTimeScale(0.0F);
    fader.FadeIn([this, &fader] {
        ++finished;
        EXPECT_TRUE(fader.GetObject().IsActive()) << "shown before the callback";
    });
    EXPECT_FALSE(fader.GetObject().IsActive()) << "hidden behind the clouds";
    // 0.9 seconds lie just under the second of cover, and 0.9 + 0.15 = 1.05 just over it.
    RunFor(0.9);
    EXPECT_EQ(finished, 2);
    RunFor(0.15);
    EXPECT_EQ(finished, 3) << "the game's time stands still, the clouds' does not";

    fader.FadeOut(Count());
    // Unlike the fade-in, the fade-out does not hide the window at the call.
    EXPECT_TRUE(fader.GetObject().IsActive());
    RunFor(1.05);
    EXPECT_EQ(finished, 4);
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework::Testing
