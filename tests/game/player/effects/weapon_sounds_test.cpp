/*
 * Raises the events of weapons, a launcher and projectiles, and counts the impacts that the sound
 * invokers beside them leave in the world's journal. SwordHit shows up there as MediumImpact and
 * SwordCast as LightImpact. The content is written once for the suite, while each test gets its
 * own world and so starts with an empty count. Time moves only through Frames and Make, which lets
 * the tests place events inside or outside an invoker's delay.
 */
#include "game/player/effects/weapon_sounds.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "game/player/player_world.h"
#include "game/player/weapons/cutting_swords.h"
#include "game/player/weapons/meteor_rain.h"
#include "toolkit/armory/launchers.h"
#include "toolkit/armory/projectile.h"

namespace Kestrova::Vortane::Game {
namespace {

/// A sword weapon and a meteor rain, each with the sound invokers of its events beside it.
class WeaponSounds : public ::testing::Test {
protected:
    // Has to run before a fixture is built, because the world member dereferences content; the
    // test framework calls it ahead of the suite's first test.
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        content->Write("Test/LoudSwords.json", R"({"name": "LoudSwords", "components": [
            {"type": "CuttingSwords"},
            {"type": "StandardWeaponSoundsInvoker", "onAttackUsedSoundId": "SwordCast",
             "onAttackHitSoundId": "SwordHit"}]})");
        content->Write("Test/LoudRain.json", R"({"name": "LoudRain", "components": [
            {"type": "MeteorRain"},
            {"type": "ExplosionWeaponSoundsInvoker", "onExplosionStart": "None", "onExplosionHit": "SwordHit"}]})");
        content->Write("Test/LoudLauncher.json", R"({"name": "LoudLauncher", "components": [
            {"type": "DirectProjectileLauncher"},
            {"type": "StandardProjectileLauncherSoundsInvoker", "onAttackUsedSoundId": "SwordCast"}]})");
        content->Write("Test/LoudBolt.json", R"({"name": "LoudBolt", "components": [
            {"type": "RangeCastingProjectile"},
            {"type": "StandardProjectileSoundsInvoker", "onAttackHitSoundId": "SwordHit"}]})");
        content->Write("Test/LoudShell.json", R"({"name": "LoudShell", "components": [
            {"type": "RangeCastingProjectile"},
            {"type": "ExplodingProjectileSoundsInvoker", "onExplosionHit": "SwordHit"}]})");
    }
    static void TearDownTestSuite() { content.reset(); }

    // Also steps one frame after instantiating, so a call moves the clock by 1/60 s. Events raised
    // between two steps fall in the same frame.
    template <class T>
    T& Make(const char* key) {
        T& made = Engine::Resources::LoadTemplate<T>(key).Instantiate();
        world.Frames(1);
        return made;
    }
    // Counts over the whole world since the test began, whichever invoker played the sound.
    int Hits() const { return world.CountJournalled("MediumImpact"); }
    int Uses() const { return world.CountJournalled("LightImpact"); }

    static std::unique_ptr<Testing::ContentCopy> content;
    Testing::PlayerWorld world{*content};
};

std::unique_ptr<Testing::ContentCopy> WeaponSounds::content;

TEST_F(WeaponSounds, OneInvokerPlaysAnIdAtMostOnceInItsDelayWhileOtherIdsAndOtherInvokersAreFree) {
    auto& swords = Make<CuttingSwords>("Test/LoudSwords");
    for (int hit = 0; hit < 5; ++hit) {
        swords.OnAttackHit().Raise();
    }
    swords.OnAttackUsed().Raise();
    EXPECT_EQ(Hits(), 1) << "five hits in one frame sound once";
    EXPECT_EQ(Uses(), 1) << "another id of the same invoker is not held back";

    world.Frames(6);
    swords.OnAttackHit().Raise();
    EXPECT_EQ(Hits(), 1) << "0.1 s later: still within the delay";
    world.Frames(4);
    // Ten frames are about 0.167 s after the first hit. The refused hit at 0.1 s did not restart
    // the delay, or only 0.067 s of it would have passed here.
    swords.OnAttackHit().Raise();
    EXPECT_EQ(Hits(), 2) << "past 0.15 s after the first: free again";

    // Making the rain takes a single frame, so the swords' invoker is still holding SwordHit back
    // when the rain's invoker plays it.
    auto& rain = Make<MeteorRain>("Test/LoudRain");
    rain.OnExplosionHit().Raise();
    rain.OnExplosionStart().Raise();
    EXPECT_EQ(Hits(), 3) << "another invoker plays the same id at once; \"None\" plays nothing";
    EXPECT_EQ(Uses(), 1);
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(WeaponSounds, ALaunchersShotsAndEachProjectilesHitsSoundThroughTheInvokerBesideThem) {
    auto& launcher = *Make<Engine::Object>("Test/LoudLauncher").GetComponent<Toolkit::DirectProjectileLauncher>();
    launcher.OnLaunched().Raise(Engine::Vector3(0.0F), Engine::Vector3(0.0F, 0.0F, 1.0F));
    launcher.OnLaunched().Raise(Engine::Vector3(0.0F), Engine::Vector3(1.0F, 0.0F, 0.0F));
    EXPECT_EQ(Uses(), 1) << "a volley of two shots in one frame";

    // An empty result with no receiver is enough, since the sound follows from the event itself.
    const Toolkit::LocatorResult<Toolkit::AttackReceiver> hit;
    // The shell's sound is set as onExplosionHit, yet it answers the same OnHit event as the
    // bolt's.
    for (const char* key : {"Test/LoudBolt", "Test/LoudShell"}) {
        SCOPED_TRACE(key);
        auto& projectile = *Make<Engine::Object>(key).GetComponent<Toolkit::ArmoryProjectile>();
        // Both projectiles share one world, so the count carries over: the bolt takes it from 0 to
        // 1 and the shell from 1 to 2.
        const int before = Hits();
        projectile.OnHit().Raise(Engine::Ref<Toolkit::NonTypedProjectile>(projectile), hit);
        projectile.OnHit().Raise(Engine::Ref<Toolkit::NonTypedProjectile>(projectile), hit);
        EXPECT_EQ(Hits(), before + 1) << "each projectile's own invoker, once for two hits in one frame";
    }
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
