/*
 * Drives the first-person hands of a level player through turns, animation states, laid-on looks
 * and mesh variants, and checks what can be read back afterwards. The content is set up once for
 * the suite, while each test gets a world and a player of its own, so no pose or look carries over
 * from one test to the next. Nothing moves by itself: a test starts a task or sets a trigger, then
 * runs the world by frames or until the task ends, and only then looks at the result.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/player/character/hands_effects.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/player_world.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// The hands of a level player as its template makes them.
class Hands : public ::testing::Test {
protected:
    // Runs before the first fixture is constructed, which the world member relies on when it
    // dereferences the content. Both added assets are loaded by path in the look test.
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        content->Write("Test/Spark.json", R"({"name": "Spark", "components": [{"type": "ParticleSystem"}]})");
        content->Write("Models/HandsVariant.json", R"({"type": "Material", "look": "Lit"})");
    }
    static void TearDownTestSuite() { content.reset(); }

    // The world is already built when this body runs. The pointers taken here are borrowed from
    // the player, and the template must have a child named Mesh under its effects object.
    Hands() {
        player = &world.BuildLevelPlayer("PW_Fire");
        world.Frames(1);
        hands = &player->GetHandsView();
        effects = &hands->GetEffectsView();
        renderer = effects->GetObject().FindChild("Mesh")->GetComponent<Engine::SkinnedMeshRenderer>();
    }

    // Counts the children really hanging under the four placeholders, independently of the count
    // the effects view keeps itself.
    std::size_t ParticleInstances() const {
        std::size_t count = 0;
        for (const auto* placeholder : {&effects->GetLeftHandParticles(), &effects->GetRightHandParticles(),
                                        &effects->GetLeftWristParticles(), &effects->GetRightWristParticles()}) {
            count += placeholder->GetObject().GetChildCount();
        }
        return count;
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    Testing::PlayerWorld world{*content};
    PlayerCharacterView* player = nullptr;
    CharacterHandsView* hands = nullptr;
    HandsEffectsView* effects = nullptr;
    Engine::SkinnedMeshRenderer* renderer = nullptr;
};

std::unique_ptr<Testing::ContentCopy> Hands::content;

TEST_F(Hands, TurnsTakeTheirShareOfAWholeTurnsTime) {
    const Engine::Task<> none = hands->RotateTo(hands->rotationAnchor->GetRotation());
    EXPECT_TRUE(none.IsSucceeded()) << "no turn ends at once";

    // A quarter turn is expected to last 0.9 s, which makes a whole turn 3.6 s. The tolerance of
    // 1.5 / 60 is 0.025 s, as the task can only be seen to end on a frame.
    const Engine::Task<> quarter = hands->RotateTo(Engine::AngleAxis(90.0F, Engine::Vector3Up()));
    const double start = world.application->GetScheduler().GetClock().GetTime();
    ASSERT_TRUE(world.RunUntil(quarter));
    EXPECT_NEAR(world.application->GetScheduler().GetClock().GetTime() - start, 0.9, 1.5 / 60.0);

    // The point lies straight along negative Z from the anchor, so the expected forward is (0, 0,
    // -1) whatever the distance. A dot product of 1 between unit vectors means they agree.
    const Vector3 point = hands->rotationAnchor->GetPosition() + Vector3(0, 0, -5);
    ASSERT_TRUE(world.RunUntil(hands->RotateInPointDirection(point)));
    EXPECT_NEAR(glm::dot(hands->rotationAnchor->GetForward(), Vector3(0, 0, -1)), 1.0F, 1e-4F);
    ASSERT_TRUE(world.RunUntil(hands->ResetRotation()));
    EXPECT_NEAR(Engine::Angle(hands->rotationAnchor->GetLocalRotation(), Engine::QuaternionIdentity()), 0.0F, 0.01F);
}

TEST_F(Hands, TheAnimatorKeepsItsFloatsInRangeAndItsClipsRaiseTheirEvents) {
    HandsAnimator& animator = hands->GetHandsAnimator();
    animator.SetRunningSpeed(0.0F);
    animator.SetMovementTimeLeft(-0.3F);
    EXPECT_EQ(animator.GetRunningSpeed(), -1.0F);
    EXPECT_EQ(animator.GetMovementTimeLeft(), 0.0F);

    animator.OnAttackPointReached();  // nobody listens: nothing happens
    // The wait is taken before the swap is triggered, so the event cannot pass unheard.
    const Engine::Task<> swapPoint = animator.SwapPointEvent.Await();
    int attackPoints = 0;
    // The listener is added after the direct call above and before the swap, so a final count of
    // one also shows that the swap raises no attack point.
    animator.AttackPointEvent.AddListener(&animator, [&] { ++attackPoints; });
    animator.TriggerSwap();
    ASSERT_TRUE(world.RunUntil(swapPoint, 1.0));
    animator.Play("Attack");
    world.Frames(60);
    EXPECT_EQ(attackPoints, 1) << "the attack clip raises its attack point once";
}

TEST_F(Hands, TheHandsFinishTheirSwapBeforeRunningAndEverySelectionLeadsToTheReadyPose) {
    Engine::Animator& animator = *hands->GetHandsAnimator().GetAnimatorComponent();
    for (const char* selection : {"KatanaSelectionTrigger", "CastSelectionTrigger", "DownsideCastSelectionTrigger",
                                  "IntegratedSwordsSelectionTrigger", "HandGunSelectionTrigger"}) {
        SCOPED_TRACE(selection);
        animator.SetTrigger(selection);
        world.Frames(10);
        // Ready is seen after 10 frames and Idle after 40, so each later selection starts from
        // Idle.
        EXPECT_EQ(animator.GetCurrentStateName(), "Ready");
        world.Frames(30);
        EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    }

    // The swap plays to its end whatever comes meanwhile; the new weapon's selection and the run follow it.
    animator.SetTrigger("SwapTrigger");
    world.Frames(5);
    EXPECT_EQ(animator.GetCurrentStateName(), "Swap");
    // Both triggers are set 5 frames into the swap and must stay pending. Swap still holds at
    // frame 30, Ready shows at 45 and Run at 75, although the run was asked for before the
    // selection.
    animator.SetTrigger("RunTrigger");
    animator.SetTrigger("CastSelectionTrigger");
    animator.SetFloat("MovementTimeLeft", 1.0F);
    world.Frames(25);
    EXPECT_EQ(animator.GetCurrentStateName(), "Swap");
    world.Frames(15);
    EXPECT_EQ(animator.GetCurrentStateName(), "Ready");
    world.Frames(30);
    EXPECT_EQ(animator.GetCurrentStateName(), "Run");
}

TEST_F(Hands, ALookIsLaidOverTheInitialOneAndTakenOffExactly) {
    const Vector3 initial = effects->GetTransform().GetLocalPosition();
    const auto initialMesh = renderer->GetSharedMesh();
    const auto initialSkin = renderer->GetMaterials()[0];
    const auto sleeve = renderer->GetMaterials()[1];
    const auto variant = Engine::Resources::Load<Engine::Material>("Models/HandsVariant");

    HandsEffectsSetup look;
    look.LocalOffset = {0, 0.1F, 0};
    look.MainMaterial = variant;
    look.RightWristParticles = Engine::Resources::LoadTemplate<Engine::ParticleSystem>("Test/Spark");
    look.MainMeshId = "NoSuchMesh";
    effects->ApplyEffectsSetup(look);
    // The second setup names only an offset. The material and the particles of the first stay, and
    // the height is the initial one plus 0.1, not 0.2.
    effects->ApplyEffectsSetup(HandsEffectsSetup{.LocalOffset = {0, 0.1F, 0}});
    EXPECT_NEAR(effects->GetTransform().GetLocalPosition().y, initial.y + 0.1F, 1e-5F) << "offsets do not add up";
    EXPECT_EQ(renderer->GetSharedMesh(), initialMesh) << "an unknown mesh id keeps the mesh";
    EXPECT_EQ(renderer->GetMaterials()[0], variant);
    EXPECT_EQ(renderer->GetMaterials()[1], sleeve) << "only the main slot takes the look's material";
    EXPECT_EQ(ParticleInstances(), 1U);
    EXPECT_EQ(effects->GetRightWristParticles().GetObject().GetChildCount(), 1U);

    effects->RemoveAllEffects();
    // The counts are read a frame after the removal, so the test does not demand that the
    // instances vanish at once.
    world.Frames(1);
    EXPECT_EQ(ParticleInstances(), 0U);
    EXPECT_EQ(effects->CountSpawnedParticles(), 0U);
    EXPECT_EQ(renderer->GetMaterials()[0], initialSkin);
    EXPECT_NEAR(effects->GetTransform().GetLocalPosition().y, initial.y + 0.1F, 1e-5F)
        << "the offset waits for the next";
}

TEST_F(Hands, TheSkinSwitcherChoosesVariantsByIdAndReturnsToItsFirstMesh) {
    SelectedSkinSwitcher& switcher = effects->GetHandsMeshSwitcher();
    const auto initialMesh = renderer->GetSharedMesh();
    // The copy has the same geometry but another address, and shared pointers compare by address,
    // so the two meshes can be told apart.
    auto variant = std::make_shared<Engine::Mesh>(*initialMesh);
    // The second entry repeats the id with a null mesh, so picking the last match instead of the
    // first would show up as a null mesh.
    switcher.sourceMeshes = {{.Id = "Frost", .Mesh = variant}, {.Id = "Frost", .Mesh = nullptr}};
    switcher.SelectById("frost");
    EXPECT_EQ(renderer->GetSharedMesh(), initialMesh) << "ids are compared exactly";
    switcher.SelectById("Frost");
    EXPECT_EQ(renderer->GetSharedMesh(), variant) << "the first of that id";
    switcher.ReturnInitialMesh();
    EXPECT_EQ(renderer->GetSharedMesh(), initialMesh);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
