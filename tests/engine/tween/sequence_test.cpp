/*
 * Checks where a sequence places its tweens, callbacks and gaps in time, how it loops and how it
 * ends early. The tests build a sequence, run the world's clock to chosen moments and compare
 * positions and the order of callbacks. Tweens put into a sequence are driven by it and end with
 * it.
 */
#include "engine/tween/sequence.h"

#include "tween_fixture.h"

namespace Engine {
namespace {

using Sequences = Testing::TweenTest;

TEST_F(Sequences, AppendJoinIntervalCallbackAndInsertPlaceTheirContentsInTime) {
    Transform& moved = NewTransform();
    std::vector<std::pair<std::string, double>> heard;
    // Makes a callback that records its label together with the clock's time at the moment it is
    // called. The callbacks refer to the local list, which has to outlive the sequence's playing.
    const auto note = [&](std::string what) {
        return [&heard, this, what] { heard.emplace_back(what, app.GetClock().GetTime()); };
    };
    // The first move fills 0 to 0.5 s and the joined one starts with it, ending at 0.25. The gap
    // lasts until 0.75, where the callback sits, and the last move runs from there to 1.25. The
    // inserted move starts at 0.2, waits 0.1 and ends at 0.4, without shifting anything or adding
    // to the duration.
    const Sequence sequence = Tween::Sequence()
                                  .Append(Tween::MoveX(moved, 1.0F, 0.5F).SetEase(Ease::Linear).OnComplete(note("a")))
                                  .Join(Tween::MoveY(moved, 1.0F, 0.25F).OnComplete(note("b")))
                                  .AppendInterval(0.25F)
                                  .AppendCallback(note("callback"))
                                  .Append(Tween::MoveX(moved, 3.0F, 0.5F).SetEase(Ease::Linear).OnComplete(note("c")))
                                  .Insert(0.2F, Tween::MoveZ(moved, 1.0F, 0.1F).SetDelay(0.1F).OnComplete(note("d")))
                                  .OnComplete(note("sequence"));
    EXPECT_EQ(sequence.GetDuration(), 1.25F);

    app.RunFor(1.0);
    // At 1.0 s the last move is halfway from 1 to 3.
    EXPECT_NEAR(moved.GetPosition().x, 2.0F, 1e-3F) << "the last move starts from where the first one ended";
    app.RunFor(0.3);
    Testing::ExpectNear(moved.GetPosition(), {3.0F, 1.0F, 1.0F}, 1e-6F);
    const std::vector<std::pair<std::string, double>> expected = {
        {"b", 0.25}, {"d", 0.4}, {"a", 0.5}, {"callback", 0.75}, {"c", 1.25}, {"sequence", 1.25},
    };
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(heard[i].first, expected[i].first);
        // Callbacks are noticed in a frame, so a recorded time may be off by up to one frame of
        // 1/60 s.
        EXPECT_NEAR(heard[i].second, expected[i].second, 1.0 / 60.0 + 1e-6) << heard[i].first;
    }
}

TEST_F(Sequences, LoopsRestartFromTheStartValuesOrRunBackWithoutCallbacks) {
    struct Case {
        LoopType type;
        Vector3 midwaySecondRun;
        Vector3 atEnd;
        int callbacks;
    };
    // One run lasts 0.4 s, so 0.5 s is 0.1 s into the second. Restart has x halfway and y back at
    // its start, while Yoyo runs backwards and has y halfway down with x still at 1. Only the
    // restarted run calls the callback again.
    const Case cases[] = {
        {LoopType::Restart, {0.5F, 0.0F, 0.0F}, {1.0F, 1.0F, 0.0F}, 2},
        {LoopType::Yoyo, {1.0F, 0.5F, 0.0F}, {0.0F, 0.0F, 0.0F}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(EnumName(test.type));
        Transform& moved = NewTransform();
        int callbacks = 0;
        Tween::Sequence()
            .Append(Tween::MoveX(moved, 1.0F, 0.2F).SetEase(Ease::Linear))
            .AppendCallback([&callbacks] { ++callbacks; })
            .Append(Tween::MoveY(moved, 1.0F, 0.2F).SetEase(Ease::Linear))
            .SetLoops(2, test.type);
        app.RunFor(0.5);
        Testing::ExpectNear(moved.GetPosition(), test.midwaySecondRun);
        app.RunFor(0.35);
        Testing::ExpectNear(moved.GetPosition(), test.atEnd, 1e-6F);
        EXPECT_EQ(callbacks, test.callbacks);
    }
}

TEST_F(Sequences, KillingOneEndsWhatIsInsideItAndCompletingPlaysTheRest) {
    Transform& moved = NewTransform();
    std::vector<std::string> heard;
    const Tween first = Tween::MoveX(moved, 1.0F, 0.5F).OnKill([&] { heard.emplace_back("first killed"); });
    const Sequence sequence = Tween::Sequence()
                                  .Append(first)
                                  .AppendCallback([&] { heard.emplace_back("callback"); })
                                  .Append(Tween::MoveY(moved, 1.0F, 0.5F))
                                  .OnComplete([&] { heard.emplace_back("completed"); })
                                  .OnKill([&] { heard.emplace_back("sequence killed"); });
    const Task<> awaitsFirst = first.AsTask();
    app.Frames(3);
    EXPECT_FALSE(first.IsPlaying()) << "a tween in a sequence is played by the sequence";

    // Killing with completion first plays what is left, including the callback not yet reached,
    // and then kills the inner tween before the sequence itself.
    sequence.Kill(true);
    Testing::ExpectNear(moved.GetPosition(), {1.0F, 1.0F, 0.0F}, 1e-6F);
    EXPECT_EQ(heard, (std::vector<std::string>{"callback", "completed", "first killed", "sequence killed"}));
    // The inner tween was completed before it was killed, so the task waiting for it succeeds.
    EXPECT_TRUE(awaitsFirst.IsSucceeded());
    EXPECT_EQ(tweens.CountAlive(), 0U);
}

}  // namespace
}  // namespace Engine
