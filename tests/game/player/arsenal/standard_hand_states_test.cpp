/*
 * Tests the table-driven hand states with the game's own weapons and with three made-up ones, from
 * the tap through the clip's attack point to the missile that leaves the hands. A tap starts the
 * cooldown and the attack clip at once, while the throw waits for the attack point, so tests step
 * frames between the two and look at both sides. Other tests follow the look of the hands across
 * swaps and destroy a player at many moments to see that nothing stays behind. A second fixture
 * renders the hands and compares their mean colour from weapon to weapon.
 */
#include "game/player/arsenal/standard_hand_states.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/input/input_event.h"
#include "engine/render/graphics.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "game/common/damage_handler.h"
#include "game/common/game_signals.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/character/player_tap_control.h"
#include "game/player/player_world.h"
#include "game/player/weapons/cooldown_weapon.h"
#include "game/player/weapons/exploding_missile_weapon.h"
#include "game/player/weapons/thunder_missiles.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector2;
using Engine::Vector3;

/// The level player with the game's fire, ice and thunder weapons, facing an imp five metres away.
class StandardHandStates : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        // Other rows of the table, on the fire weapon's behaviour, with slots left empty on purpose.
        content->Write(
            "Weapons/Test/PW_TestInsects.json",
            TestWeapon("PW_TestInsects", R"({"type": "InsectsState", "handsFx": "Characters/Hands/Looks/FireGlow",
                         "effectsSetup": {"MainMaterial": "Characters/Hands/Looks/FrostHands"}})"));
        // The bubbles are given a material but no handsFx, which is the gap that the look test
        // expects to find in the error log.
        content->Write(
            "Weapons/Test/PW_TestBubbles.json",
            TestWeapon("PW_TestBubbles",
                       R"({"type": "BubblesState", "handsMaterial": "Characters/Hands/Looks/ThunderHands"})"));
        // The puller names a mesh and a material but no particles, which for this row is no error.
        content->Write("Weapons/Test/PW_TestPuller.json", TestWeapon("PW_TestPuller", R"({"type": "PullerState",
                         "handsMaterial": "Characters/Hands/Looks/FireHands", "handsMeshId": "FrostHands"})"));
    }
    static void TearDownTestSuite() { content.reset(); }

    /// A weapon of the test's own around the fire weapon's behaviour, with the given hand state.
    static std::string TestWeapon(const std::string& id, std::string state) {
        // Goes in before the last closing brace, so the fields land in the outer object even when
        // the state has a nested one, as the insects' effectsSetup is. {"type": "PullerState"}
        // becomes {"type": "PullerState", "weapon": "#behaviour", "animationName": "Attack"}. The
        // text starts with a comma, so the state given must already hold at least one field.
        state.insert(state.rfind('}'), R"(, "weapon": "#behaviour", "animationName": "Attack")");
        return R"({"name": ")" + id + R"(", "components": [{"type": "PlayerWeapon", "id": ")" + id +
               R"(", "stateTransition": "#swap", "state": "#state", "stackingType": "Main"}],
          "children": [
            {"extends": "Weapons/Fire/FireWeapon", "name": "Behaviour", "id": "behaviour"},
            {"name": "State", "id": "state", "components": [)" +
               state + R"(]},
            {"name": "Swap", "id": "swap", "components": [{"type": "WeaponSwapTransition", "endState": "#state"}]}]})";
    }

    // The imp stands five metres ahead, turned by 180 degrees to face the player. Init is run to
    // its end here, so each test starts with the fire weapon in the hands.
    StandardHandStates() {
        imp = &Engine::Resources::LoadTemplate<DamageHandler>("Characters/Imp/ImpEnemy")
                   .Instantiate(
                       {.position = Vector3(0, 0, 5), .rotation = Engine::AngleAxis(180.0F, Engine::Vector3Up())});
        player = &world.BuildLevelPlayer("PW_Fire");
        world.Resolve<Engine::SignalBus>().Subscribe<WeaponCooldownUpdated>(
            [this](const WeaponCooldownUpdated& signal) { cooldowns.push_back(signal); });
        const Engine::Task<> init = player->GetWeaponSelector().Init();
        EXPECT_TRUE(world.RunUntil(init));
        world.Frames(5);
        // Drops whatever was signalled while the weapon was being taken, so that front() in a test
        // is the signal of its own first tap.
        cooldowns.clear();
    }

    PlayerArsenal& Arsenal() const { return player->GetWeaponSelector().GetArsenal(); }
    // The cast to a reference throws if the current weapon has another kind of hand state, so a
    // wrong weapon fails loudly here instead of giving a null.
    StandardHandState& State() const {
        return dynamic_cast<StandardHandState&>(Arsenal().GetCurrentWeapon()->GetState());
    }
    // Aims 0.9 above the imp's origin, at its body and not its feet. The conversion to Vector2
    // drops the depth that the camera returns as third component.
    Vector2 OnImp() const {
        return Vector2(world.camera->WorldToScreenPoint(imp->GetTransform().GetPosition() + Vector3(0, 0.9F, 0)));
    }
    /// A finger's tap, through the pointer.
    void Tap(Vector2 at) {
        // The pointer moves before it presses, and it is released a frame later. A tap thus takes
        // two frames, to be added to the frame counts in the tests.
        world.application->GetInput().Queue(
            Engine::PointerEvent{.kind = Engine::PointerEvent::Kind::Move, .position = at});
        world.application->GetInput().Queue(
            Engine::PointerEvent{.kind = Engine::PointerEvent::Kind::Down, .position = at});
        world.Frames(1);
        world.application->GetInput().Queue(
            Engine::PointerEvent{.kind = Engine::PointerEvent::Kind::Up, .position = at});
        world.Frames(1);
    }
    Engine::Animator& HandsAnimator() const {
        return *player->GetHandsView().GetHandsAnimator().GetAnimatorComponent();
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    Testing::PlayerWorld world{*content};
    DamageHandler* imp = nullptr;
    PlayerCharacterView* player = nullptr;
    std::vector<WeaponCooldownUpdated> cooldowns;
};

std::unique_ptr<Testing::ContentCopy> StandardHandStates::content;

TEST_F(StandardHandStates, EveryRowIsATypeOfItsOwnNameWithItsOwnFields) {
    const auto rows = StandardHandStateRows();
    // Pins the size of the table, so adding or removing a row means changing this number too.
    EXPECT_EQ(rows.size(), 25U);
    const Engine::TypeRegistry& types = world.application->GetContent().GetTypes();
    for (const StandardHandStateRow& row : rows) {
        const Engine::TypeInfo* type = types.Find(row.name);
        ASSERT_NE(type, nullptr) << row.name;
        // Counts the type's own fields and leaves out inherited ones, so a row that lost a field,
        // or took one over from the base, shows up here.
        EXPECT_EQ(type->GetOwnFields().size(), row.fields.size()) << row.name;
        EXPECT_TRUE(type->IsA(Engine::TypeOf<HandsState>())) << row.name;
    }
    EXPECT_NE(types.Find("GrowthMagicState")->FindField("handsFx"), nullptr);
    EXPECT_EQ(types.Find("GrowthMagicState")->FindField("handsFX"), nullptr) << "the two spellings are two fields";
}

TEST_F(StandardHandStates, ATapOnTheImpTurnsTheHandsPlaysTheAttackAndAimsTheWeaponAtWhatIsUnderTheTapAtTheAttackPoint) {
    EXPECT_EQ(State().GetRow().name, "FlamethrowerState");
    // Taken before the tap, as the point that both the missile and the hands are measured against
    // later.
    const Vector3 aim = imp->GetTransform().GetPosition() + Vector3(0, 0.9F, 0);
    auto& weapon = dynamic_cast<ExplodingMissileWeapon&>(State().GetWeapon());
    int attacks = 0;
    weapon.OnAttackUsed().Add(player, [&] { ++attacks; });
    Tap(OnImp());
    ASSERT_FALSE(cooldowns.empty()) << "the cooldown starts at the tap";
    EXPECT_EQ(cooldowns.front().id, "PW_Fire");
    // A value of 1 is a cooldown that has just begun; the signal is there before the attack point
    // is reached.
    EXPECT_FLOAT_EQ(cooldowns.front().normalizedValue, 1.0F);
    EXPECT_EQ(HandsAnimator().GetCurrentStateName(), "Attack");
    EXPECT_EQ(attacks, 0) << "nothing leaves the hands before the attack point";

    // Stops in the frame of the attack, and gives up after 60, so the launcher is examined while
    // it is still where it appeared.
    for (int frame = 0; frame < 60 && attacks == 0; ++frame) {
        world.Frames(1);
    }
    ASSERT_EQ(attacks, 1) << "the clip's attack point handed the point to the weapon";
    world.Frames(1);
    const Engine::Object* launcher = player->GetObject().GetScene()->FindRoot("FireLauncher");
    ASSERT_NE(launcher, nullptr);
    const Vector3 from = launcher->GetTransform().GetPosition();
    EXPECT_LT(glm::distance(from, player->GetHandsView().GetHandsCastAnchor().GetPosition()), 0.05F);
    // The dot product of two unit vectors is the cosine of the angle between them, so more than
    // 0.99 means within about 8 degrees.
    EXPECT_GT(glm::dot(launcher->GetTransform().GetForward(), Engine::Normalize(aim - from)), 0.99F)
        << "the missile goes for the imp under the tap";

    // The hands need longer than the throw to finish turning, so their direction is checked after
    // further frames.
    world.Frames(30);
    const Engine::Transform& anchor = *player->GetHandsView().rotationAnchor;
    EXPECT_GT(glm::dot(anchor.GetForward(), Engine::Normalize(aim - anchor.GetPosition())), 0.99F)
        << "the hands turned to the tapped point";
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(StandardHandStates, ATapDuringTheCooldownIsDroppedWithoutATraceAndOneAfterItAttacksAgain) {
    auto& weapon = dynamic_cast<ExplodingMissileWeapon&>(State().GetWeapon());
    int attacks = 0;
    weapon.OnAttackUsed().Add(player, [&] { ++attacks; });
    Tap(OnImp());
    // With the two frames of the tap this is still inside the cooldown, which the ASSERT makes
    // certain before the second tap is sent.
    world.Frames(6);
    ASSERT_TRUE(weapon.IsOnCooldown());
    Tap(OnImp());
    world.Frames(30);
    EXPECT_EQ(attacks, 1) << "the second tap came within the cooldown";
    EXPECT_FALSE(weapon.IsOnCooldown());
    Tap(OnImp());
    world.Frames(30);
    // Two and not three: the tap in the cooldown was dropped, not saved up to be carried out
    // later.
    EXPECT_EQ(attacks, 2);
}

TEST_F(StandardHandStates, AStateThatIsLeftBeforeTheAttackPointDropsItsAttack) {
    auto& weapon = dynamic_cast<ExplodingMissileWeapon&>(State().GetWeapon());
    int attacks = 0;
    weapon.OnAttackUsed().Add(player, [&] { ++attacks; });
    Tap(OnImp());
    // The fire state is left while its clip is still on the way to the attack point.
    ASSERT_TRUE(State().Exit().IsSucceeded());
    // Far beyond the point of the clip at which the attack would have been thrown, so a count of 0
    // means dropped and not just late.
    world.Frames(90);
    EXPECT_EQ(attacks, 0);
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(StandardHandStates, EachWeaponDressesTheHandsInItsOwnLookAndTakesItOffOnTheSwap) {
    HandsEffectsView& effects = player->GetHandsView().GetEffectsView();
    auto& renderer = *effects.GetObject().FindChild("Mesh")->GetComponent<Engine::SkinnedMeshRenderer>();
    const auto initialMesh = renderer.GetSharedMesh();
    // Loading by the same key yields the same material, so comparing the two is enough to tell
    // which skin is worn.
    const auto fireSkin = Engine::Resources::Load<Engine::Material>("Characters/Hands/Looks/FireHands");
    EXPECT_EQ(renderer.GetMaterials()[0], fireSkin);
    EXPECT_EQ(effects.CountSpawnedParticles(), 4U) << "a glow in each palm and flames at each wrist";

    ASSERT_TRUE(world.RunUntil(player->GetWeaponSelector().SelectWeapon("PW_Ice")));
    EXPECT_EQ(State().GetRow().name, "FrostGunState");
    EXPECT_NE(renderer.GetSharedMesh(), initialMesh) << "the frosted hands";
    EXPECT_EQ(renderer.GetMaterials()[0],
              Engine::Resources::Load<Engine::Material>("Characters/Hands/Looks/FrostHands"));
    // Still 4 and not 8: the fire's particles were taken off before the frost's were put on.
    EXPECT_EQ(effects.CountSpawnedParticles(), 4U);

    ASSERT_TRUE(world.RunUntil(player->GetWeaponSelector().SelectWeapon("PW_Thunder")));
    EXPECT_EQ(State().GetRow().name, "ThunderMissilesState");
    EXPECT_EQ(renderer.GetSharedMesh(), initialMesh) << "the frost went with its weapon";
    EXPECT_EQ(effects.CountSpawnedParticles(), 4U);
    // Fire, ice and thunder; a weapon that was swapped out stays among the available ones.
    EXPECT_EQ(Arsenal().GetAvailableWeapons().size(), 3U);

    auto& thunder = dynamic_cast<ThunderMissiles&>(State().GetWeapon());
    int strikes = 0;
    thunder.OnAttackUsed().Add(player, [&] { ++strikes; });
    Tap(OnImp());
    world.Frames(120);
    EXPECT_EQ(strikes, 1) << "thunder answers the tap too";
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(StandardHandStates, EveryWeaponOfTheGameGoesByOneIdAndNoneButTheMeteorEndsByItself) {
    // The ids are gathered from the folder, so a weapon file added later is checked here without a
    // change to the test.
    std::vector<std::string> keys;
    for (const auto& file : std::filesystem::directory_iterator(content->Content() / "Weapons")) {
        // The folder also holds the crafting receipts; weapons go by their "PW_" ids.
        if (file.path().extension() == ".json" && file.path().stem().string().starts_with("PW_")) {
            keys.push_back(file.path().stem().string());
        }
    }
    ASSERT_FALSE(keys.empty());
    auto& loader = world.Resolve<IPlayerWeaponsLoader>();
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const auto loading = loader.LoadWeapon(key);
        ASSERT_TRUE(world.RunUntil(loading));
        ASSERT_TRUE(loading.GetResult());
        const PlayerWeapon& weapon = loading.GetResult().Get();
        EXPECT_EQ(weapon.GetId(), key) << "the template's id is its catalogue key";
        // The behaviour's id is compared for weapons with a standard hand state; those with a
        // state of another kind have no GetWeapon() to ask and skip this check.
        if (const auto* state = dynamic_cast<const StandardHandState*>(&weapon.GetState())) {
            EXPECT_EQ(state->GetWeapon().Id(), key) << "the behaviour's id, which the buttons compare";
        }
        EXPECT_EQ(weapon.IsCompletable(), key == "PW_Meteor");
        if (key == "PW_Meteor") {
            EXPECT_EQ(weapon.GetStackingType(), WeaponStackingType::Additive);
        } else {
            // Relies on the order of the enumeration, in which Additive has to stay above the
            // stacking types of the lasting weapons.
            EXPECT_LT(weapon.GetStackingType(), WeaponStackingType::Additive);
        }
    }
}

TEST_F(StandardHandStates, TwoTapsBeforeOneAttackPointBothThrowThereEachAtWhatIsUnderItsOwnTap) {
    auto& weapon = dynamic_cast<ExplodingMissileWeapon&>(State().GetWeapon());
    // Shortened so that a second tap gets through while the first one's clip is still on its way
    // to the attack point.
    weapon.cooldownDuration = 0.1F;
    std::vector<int> attackFrames;
    int frame = 0;
    // The variable frame stays 0 during the taps and counts in the loop below. Two throws at one
    // attack point therefore record the same number, and throws at separate points would record
    // different ones.
    weapon.OnAttackUsed().Add(player, [&] { attackFrames.push_back(frame); });
    const Vector2 aside = OnImp() + Vector2(world.camera->GetPixelSize().x * 0.3F, 0.0F);
    Tap(OnImp());
    world.Frames(6);
    Tap(aside);
    for (; frame < 60 && attackFrames.size() < 2; ++frame) {
        world.Frames(1);
    }
    ASSERT_EQ(attackFrames.size(), 2U);
    EXPECT_EQ(attackFrames[0], attackFrames[1]) << "both wait for the same attack point";

    world.Frames(1);
    std::vector<Vector3> aims;
    const Engine::Scene& scene = *player->GetObject().GetScene();
    // The launchers are root objects and are gathered in the scene's order, so aims[0] belongs to
    // the launcher that was made first.
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i) {
        if (scene.GetRoot(i).GetName() == "FireLauncher") {
            aims.push_back(scene.GetRoot(i).GetTransform().GetForward());
        }
    }
    ASSERT_EQ(aims.size(), 2U);
    const Vector3 from = player->GetHandsView().GetHandsCastAnchor().GetPosition();
    const Vector3 toImp = Engine::Normalize(imp->GetTransform().GetPosition() + Vector3(0, 0.9F, 0) - from);
    const Vector3 toAside = Engine::Normalize(player->GetControl().FindTargetPoint(aside) - from);
    EXPECT_GT(glm::dot(aims[0], toImp), 0.99F) << "the first tap's throw goes first, at the imp";
    EXPECT_GT(glm::dot(aims[1], toAside), 0.99F) << "the second goes where its own tap pointed";
    // Makes sure that the two taps really lie apart. Without it, a point too close to the imp
    // would let the check above pass for a throw that follows the wrong tap.
    EXPECT_LT(glm::dot(aims[1], toImp), 0.99F);
}

TEST_F(StandardHandStates, EachRowLaysItsOwnStepsOverTheBaseLookAndSkipsOrReportsWhatIsMissing) {
    HandsEffectsView& effects = player->GetHandsView().GetEffectsView();
    auto& renderer = *effects.GetObject().FindChild("Mesh")->GetComponent<Engine::SkinnedMeshRenderer>();
    const auto initialMesh = renderer.GetSharedMesh();
    const auto material = [](const char* key) { return Engine::Resources::Load<Engine::Material>(key); };

    // The order of the three weapons matters. The log is never emptied here, so the bubbles, which
    // do report an error, have to come last or the checks for an empty log would fail.
    ASSERT_TRUE(world.RunUntil(player->GetWeaponSelector().SelectWeapon("PW_TestInsects")));
    EXPECT_EQ(renderer.GetMaterials()[0], material("Characters/Hands/Looks/FrostHands"))
        << "without a material of its own the insects keep the base look's";
    EXPECT_EQ(effects.CountSpawnedParticles(), 2U) << "a swarm in each palm; the empty wrists are skipped";
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());

    ASSERT_TRUE(world.RunUntil(player->GetWeaponSelector().SelectWeapon("PW_TestPuller")));
    // The mesh comes from handsMeshId and the material from handsMaterial, so the puller wears the
    // frost mesh in the fire skin.
    EXPECT_NE(renderer.GetSharedMesh(), initialMesh) << "the puller switches the mesh";
    EXPECT_EQ(renderer.GetMaterials()[0], material("Characters/Hands/Looks/FireHands"));
    EXPECT_EQ(effects.CountSpawnedParticles(), 0U);
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty()) << "both of its particle slots are optional";

    ASSERT_TRUE(world.RunUntil(player->GetWeaponSelector().SelectWeapon("PW_TestBubbles")));
    EXPECT_EQ(renderer.GetSharedMesh(), initialMesh) << "the puller's mesh went with it";
    EXPECT_EQ(renderer.GetMaterials()[0], material("Characters/Hands/Looks/ThunderHands"));
    EXPECT_EQ(effects.CountSpawnedParticles(), 0U);
    EXPECT_TRUE(world.log.Contains(Engine::Log::Level::Error, "handsFx")) << "the bubbles need their particles";
}

TEST_F(StandardHandStates, ThePlayerGoesCleanlyAtAnyFrameOfASwapOrOfAnAttackUpToItsAttackPoint) {
    const Engine::Scene& scene = *player->GetObject().GetScene();
    // Both counts are taken with the fixture's own player standing and idle. Each doomed player
    // has to bring them back to exactly these values once it is gone.
    const std::size_t roots = scene.GetRootCount();
    const std::size_t tweens = Engine::Tweens::Current().CountAlive();
    for (const bool swap : {false, true}) {
        // The attack point of the clip comes 17 frames after the tap; from there on the shot is the weapon's.
        for (int frames = 0; frames <= (swap ? 45 : 15); frames += 5) {
            SCOPED_TRACE(std::string(swap ? "swap, " : "attack, ") + std::to_string(frames) + " frames in");
            PlayerCharacterView& doomed = world.BuildLevelPlayer("PW_Fire");
            ASSERT_TRUE(world.RunUntil(doomed.GetWeaponSelector().Init()));
            world.Frames(6);
            if (swap) {
                // The returned task is dropped on purpose; nobody waits for this swap, which has
                // to clean up after itself.
                doomed.GetWeaponSelector().SelectWeapon("PW_Thunder");
            } else {
                doomed.GetControl().TryAttack(OnImp());
            }
            world.Frames(frames);
            Engine::Destroy(doomed.GetObject());
            // Gives any leftover tween or delayed step time to run on without its player, and to
            // end or to show itself in the counts and the log.
            world.Frames(90);
            EXPECT_EQ(scene.GetRootCount(), roots) << "nothing of the attack stays behind";
            EXPECT_EQ(Engine::Tweens::Current().CountAlive(), tweens);
        }
    }
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Warning).empty());
}

/// The first-person picture of the hands, plain and with each weapon, drawn offscreen, with an imp ahead. Where
/// VORTANE_SCREENSHOTS names a folder, the pictures are written there too, for a person to look at.
class HandsLooks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content = std::make_unique<Testing::ContentCopy>(); }
    static void TearDownTestSuite() { content.reset(); }

    // The imp and the island are placed the same way for each picture, so that differences in
    // colour come from the hands. Init is not called, so the first picture shows the hands before
    // any weapon was selected.
    HandsLooks() {
        Engine::Resources::LoadTemplate<DamageHandler>("Characters/Imp/ImpEnemy")
            .Instantiate(
                {.position = Vector3(0.3F, 0, 3.2F), .rotation = Engine::AngleAxis(190.0F, Engine::Vector3Up())});
        Engine::Resources::LoadTemplate("World/Props/Island").Instantiate({.position = Vector3(0, -0.05F, 1.8F)});
        player = &world.BuildLevelPlayer("PW_Fire");
    }

    /// The mean colour of the bottom third of the picture, where the hands are.
    Engine::Vector3 HandsColour(const std::string& name) {
        Engine::Graphics& graphics = *world.application->GetGraphics();
        if (const char* folder = std::getenv("VORTANE_SCREENSHOTS")) {
            // Asked for before Render is called. With the name "fire" the file is called
            // hands-fire.png.
            graphics.SaveScreenshot(std::filesystem::path(folder) / ("hands-" + name + ".png"));
        }
        graphics.Render();
        const Engine::Picture picture = graphics.ReadPicture();
        Engine::Vector3 sum(0.0F);
        int count = 0;
        // Row 0 is the bottom of the picture. Taking each fourth pixel in both directions reads
        // about one in sixteen, which is plenty for a mean. The picture has to be at least three
        // rows high, or the loop would not run and count would be 0 in the division.
        for (int y = 0; y < picture.height / 3; y += 4) {
            for (int x = 0; x < picture.width; x += 4) {
                const Engine::Color colour = picture.GetPixel(x, y);
                sum += Engine::Vector3(colour.r, colour.g, colour.b);
                ++count;
            }
        }
        return sum / static_cast<float>(count);
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    // Passes true as third argument, unlike the other fixtures, because HandsColour needs the
    // world's graphics and dereferences them.
    Testing::PlayerWorld world{*content, {}, true};
    PlayerCharacterView* player = nullptr;
};

std::unique_ptr<Testing::ContentCopy> HandsLooks::content;

TEST_F(HandsLooks, EachWeaponTintsTheHandsSoThatAStillPictureTellsWhichIsHeld) {
    world.Frames(10);
    const Engine::Vector3 bare = HandsColour("bare");
    struct Look {
        const char* weapon;
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing and convert to
        // it.
        float (*tint)(Engine::Vector3 colour);
    };
    // Each weapon is judged by the difference of two channels that its glow should widen: red over
    // blue for fire, blue over red for ice, blue over green for thunder. A difference stays put
    // when the whole picture merely gets brighter by an equal amount in each channel.
    const Look looks[] = {
        {"PW_Fire", "fire", [](Engine::Vector3 c) { return c.r - c.b; }},
        {"PW_Ice", "ice", [](Engine::Vector3 c) { return c.b - c.r; }},
        {"PW_Thunder", "thunder", [](Engine::Vector3 c) { return c.b - c.g; }},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.weapon);
        ASSERT_TRUE(world.RunUntil(player->GetWeaponSelector().SelectWeapon(look.weapon)));
        world.Frames(45);
        // The bare hands are measured with the same formula. If they give 0.10 for red minus blue,
        // the fire picture has to give more than 0.13.
        EXPECT_GT(look.tint(HandsColour(look.name)), look.tint(bare) + 0.03F);
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
