/*
 * Creates enemies from the game's baked content through the container's factory and checks which
 * effect states they end up with. Create hands an enemy id and a parent to the factory and returns
 * a task; Finish runs frames until that task ends, because loading moves on with the frames. The
 * weapon crafted last picks a row of the shared settings, and that row names the templates added
 * to the enemy's own states, so both must be set before Create is called. The last test sends
 * fatal attacks through the affect target and reads from the effects machine which death plays.
 */
#include "game/enemies/character/enemy_factory.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/catalogue.h"
#include "engine/inject/container.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "framework/flow/asset_loading.h"
#include "game/common/common_types.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_types.h"
#include "game/enemies/character/entity_affects_target.h"
#include "game/enemies/deaths/deaths_types.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"
#include "game/enemies/effects/effects_types.h"
#include "game/player/effects/effect_types.h"
#include "game/player/missiles/missile_types.h"
#include "game/ui/hud/hud_types.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "toolkit/animation/animation_types.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/damage/damage_types.h"
#include "toolkit/progress/progress_types.h"
#include "toolkit/states/state_types.h"
#include "toolkit/view/view_types.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Ref;
using Engine::Task;
using Kind = Toolkit::AttackModifierType;

// The application calls this to learn the component types that templates may contain. A template
// that gains a component from another module needs that module added here.
void AddTypes(Engine::TypeRegistry& registry) {
    Toolkit::AddStateTypes(registry);
    Toolkit::AddAnimationTypes(registry);
    Toolkit::AddDamageTypes(registry);
    Toolkit::AddViewTypes(registry);
    AddCommonTypes(registry);
    AddEnemyCharacterTypes(registry);
    // The enemies carry their health bars.
    Toolkit::AddProgressTypes(registry);
    AddHudTypes(registry);
    AddEnemyEffectsTypes(registry);
    AddEnemyDeathsTypes(registry);
    // The deaths' pooled effects.
    AddEffectTypes(registry);
    AddMissileTypes(registry);
}

/// The weapon crafted last, as the test sets it.
class CraftedWeapons final : public ICraftedWeaponProvider {
public:
    // Returns the member itself, so whatever a test assigns to last is what the next caller sees.
    const std::optional<CraftedWeapon>& LastCraftedWeapon() const override { return last; }
    bool CraftIsRequired() const override { return true; }
    std::optional<CraftedWeapon> PickStoredWeapon() override { return std::nullopt; }

    // Empty until a test sets it, and then enemies get no states beyond their template's own.
    std::optional<CraftedWeapon> last;
};

// The catalogue counts references by this full path, while the factory is given the short id
// ImpEnemy.
constexpr const char* impPath = "Characters/Imp/ImpEnemy";

/// The imp template's own states, in the order of its starter.
const std::vector<std::string> impStates = {"Default",
                                            "DissolveDeath",
                                            "LookDeath",
                                            "FireDissolveDeath",
                                            "IceDissolveDeath",
                                            "ThunderDissolveDeath",
                                            "Burning",
                                            "Freezing",
                                            "Electrocution",
                                            "ElectrocutedFrozen",
                                            "Poisoned",
                                            "Stoned",
                                            "Golden",
                                            "SlowDown",
                                            "Lifting",
                                            "FireLifting",
                                            "IceLifting",
                                            "ThunderLifting",
                                            "LiftingDeath",
                                            "FireLiftingDeath",
                                            "IceLiftingDeath",
                                            "LavaLiftingDeath",
                                            "ThunderLiftingDeath",
                                            "BlackholeWindLiftingDeath",
                                            "Bumping",
                                            "BumpingDeath",
                                            "FireBumpingDeath",
                                            "MagicBumpingDeath",
                                            "WebStupor",
                                            "FireWebStuporDeath",
                                            "IceWebStuporDeath",
                                            "PoisonWebStuporDeath",
                                            "ThunderWebStuporDeath",
                                            "FracturingDeath",
                                            "GoldFracturingDeath",
                                            "FirePushingDeath",
                                            "IcePushingDeath",
                                            "ThunderPushingDeath"};

/// The game's baked content under a headless application with its catalogue, and the enemy services bound as the
/// game binds them, over weapons' states of the test's own.
class EnemyCreation : public ::testing::Test {
protected:
    EnemyCreation() {
        // Each row starts with the weapon's id, followed by its death template. PW_Twin also names
        // a second template for a further state, and PW_Broken names a death that the content does
        // not have.
        settings.states = {{"PW_Fire", "FireDissolveDeath", ""},
                           {"PW_Twin", "FireDissolveDeath", "IceDissolveDeath"},
                           {"PW_Broken", "NoSuchDeath", ""}};
        Engine::Container& container = application.GetContainer();
        container.Bind<Framework::IAddressableLoader>().To<Framework::AddressableLoader>();
        // The container works on the fixture's own settings and crafted weapon, so rows added and
        // weapons set later in a test still take effect.
        container.Bind<const WeaponStatesSettings>().FromInstance(settings);
        container.Bind<ICraftedWeaponProvider>().FromInstance(crafted);
        container.Bind<IEffectStateLoader>().To<EffectStateLoader>();
        container.Bind<EffectStateFactory, IEffectStateFactory>();
        container.Bind<IEnemyLoader>().To<EnemyLoader>();
        container.Bind<IEnemyFactory>().To<EnemyFactory>();
        container.Start();
        // The catalogue initialises over several frames, and it has to be ready before a test asks
        // for an enemy.
        Finish(application.GetCatalogue().Initialize());
    }

    // Waits for the end of a task, not for its success: a faulted task counts as completed too, so
    // a test that expects failure checks IsFaulted afterwards.
    template <class T>
    void Finish(const Task<T>& task) {
        while (!task.IsCompleted()) {
            application.RunFrame();
        }
    }
    // Returns without running a frame, so a test can have several creations under way at once.
    Task<Ref<EnemyCharacterView>> Create(Engine::Object& parent, std::string id = "ImpEnemy") {
        return application.GetContainer().Resolve<IEnemyFactory>().Create(std::move(id), parent.GetTransform());
    }
    // Shows whether loads are shared and released: one reference however many enemies use the
    // template, none after the loaders let go.
    int References(const char* path) { return application.GetCatalogue().CountReferences(path); }
    // Keeps the starter's order, in which the template's own states come first and the weapon's
    // states follow.
    static std::vector<std::string> Ids(const EnemyCharacterView& enemy) {
        std::vector<std::string> ids;
        for (const Ref<EntityEffectsState>& state : enemy.effectsStarter->GetAvailableEffects()) {
            ids.push_back(state->GetStateId());
        }
        return ids;
    }

    // The members from here to crafted are built before the application and destroyed after it.
    // That order must stay, because the application's options use the folder and its container
    // refers to settings and crafted.
    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    WeaponStatesSettings settings;
    CraftedWeapons crafted;
    // The fixed seed and the virtual clock keep runs repeatable and independent of real time.
    Engine::Application application{Engine::ApplicationOptions{.contentFolder = VORTANE_CONTENT,
                                                               .dataFolder = folder / "data",
                                                               .seed = 1,
                                                               .clock = Engine::ClockKind::Virtual,
                                                               .addTypes = AddTypes}};
};

TEST_F(EnemyCreation, EnemiesOfOneIdShareOneLoadAndEachGetsItsOwnStatesOfTheCraftedWeapon) {
    crafted.last = CraftedWeapon{"PW_Twin"};
    Engine::Object& left = Engine::CreateObject("LeftPlaceholder");
    Engine::Object& right = Engine::CreateObject("RightPlaceholder");
    // The right parent stands away from the origin, so the enemy's world position shows that it
    // was placed relative to its parent.
    right.GetTransform().SetPosition({3.0F, 0.0F, 0.0F});
    const auto first = Create(left);
    // Asked for before the first creation is finished, so the two requests overlap and have to
    // share one load.
    const auto second = Create(right);
    Finish(first);
    Finish(second);
    EXPECT_EQ(References(impPath), 1);

    EnemyCharacterView& one = *first.GetResult();
    EnemyCharacterView& two = *second.GetResult();
    EXPECT_EQ(&one.GetObject().GetTransform().GetParent()->GetObject(), &left);
    EXPECT_EQ(two.GetTransform().GetPosition(), Engine::Vector3(3.0F, 0.0F, 0.0F)) << "at the template's own place";
    const std::vector<std::string>& templateIds = impStates;
    std::vector<std::string> expected = templateIds;
    expected.insert(expected.end(), {"WeaponDeathState", "WeaponState"});
    EXPECT_EQ(Ids(one), expected);
    EXPECT_EQ(Ids(two), expected);
    const auto& states = one.effectsStarter->GetAvailableEffects();
    // Starts past the template's own states, so only the two made for the weapon are looked at.
    // Each must belong to this enemy, stay inactive until it is played, hang under the runtime
    // parent and be a different instance from the other enemy's.
    for (std::size_t i = templateIds.size(); i < states.size(); ++i) {
        EXPECT_EQ(states[i]->CharacterView(), &one);
        EXPECT_FALSE(states[i]->GetObject().IsActiveSelf());
        EXPECT_EQ(&states[i]->GetTransform().GetParent()->GetObject(),
                  &one.effectsStarter->runtimeStateParent->GetObject());
        EXPECT_NE(states[i], two.effectsStarter->GetAvailableEffects()[i]);
    }
    const auto cached = Create(left);
    // No frame has run since the call. The assertion also guards the next line, which reads the
    // result at once.
    ASSERT_TRUE(cached.IsCompleted()) << "with everything loaded an enemy is made within the call";
    EXPECT_EQ(Ids(*cached.GetResult()), expected);

    // The two loaders hold separate references: this one the weapon's state templates, the other
    // the enemy templates. Both must release before both counts can reach zero.
    application.GetContainer().Resolve<IEffectStateLoader>().ReleaseAll();
    application.GetContainer().Resolve<IEnemyLoader>().ReleaseAll();
    EXPECT_EQ(References(impPath), 0);
    EXPECT_EQ(References("Characters/Deaths/FireDissolveDeath"), 0);
    EXPECT_TRUE(first.GetResult()) << "the enemies made stay";
    Finish(Create(left));
    EXPECT_EQ(References(impPath), 1) << "after the release the catalogue loads it again";
}

// Nothing sets crafted.last here, so the factory has no weapon to add states for.
TEST_F(EnemyCreation, WithoutACraftedWeaponAnEnemyHasOnlyItsOwnStates) {
    Engine::Object& placeholder = Engine::CreateObject("Placeholder");
    const auto made = Create(placeholder);
    Finish(made);
    EXPECT_EQ(Ids(*made.GetResult()), impStates);
}

TEST_F(EnemyCreation, AnUnknownEnemyOrWeaponFailsTheCreation) {
    Engine::Object& placeholder = Engine::CreateObject("Placeholder");
    const auto unknown = Create(placeholder, "NoSuchEnemy");
    Finish(unknown);
    ASSERT_TRUE(unknown.IsFaulted());
    // The failure comes before anything is placed, so no half-made enemy is left under the parent.
    EXPECT_EQ(placeholder.GetChildCount(), 0);

    // The weapon has a row in the settings but its death cannot be loaded. The creation therefore
    // fails after the enemy has been placed, unlike the unknown id above.
    crafted.last = CraftedWeapon{"PW_Broken"};
    const auto broken = Create(placeholder);
    Finish(broken);
    EXPECT_TRUE(broken.IsFaulted());
    // An assertion rather than an expectation, because the next line takes the first child.
    ASSERT_EQ(placeholder.GetChildCount(), 1) << "the enemy stays without the weapon's states";
    const auto* enemy = placeholder.GetChild(0).GetComponent<EnemyCharacterView>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(Ids(*enemy).size(), impStates.size());
}

TEST_F(EnemyCreation, AKillingHitOfTheCraftedWeaponPlaysItsDeathAndOthersTheDeathOfTheirElement) {
    crafted.last = CraftedWeapon{"PW_Ice"};
    // Added after the container has started, yet found, since the container reads the fixture's
    // own settings.
    settings.states.push_back({"PW_Ice", "IceDissolveDeath", ""});
    Engine::Object& placeholder = Engine::CreateObject("Placeholder");
    // The tasks are kept because each enemy is reached through its task's result for the rest of
    // the test.
    std::vector<Task<Ref<EnemyCharacterView>>> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(Create(placeholder));
    }
    for (const auto& task : made) {
        Finish(task);
    }
    // Gives the new enemies a frame to start before they are hit.
    application.RunFrame();
    const auto kill = [](const Task<Ref<EnemyCharacterView>>& enemy, std::vector<Kind> types) {
        Toolkit::InitialAttack attack;
        attack.types = std::move(types);
        // Enough to kill an imp of 100 health in one hit, so only the attack's types decide which
        // death plays.
        attack.damage = 500;
        enemy.GetResult()->GetCharacterAffectTarget()->InitialAffectWith(attack);
    };
    // Kind::Weapon takes precedence over the freezing element. The crafted weapon's death is the
    // same ice template that freezing could lead to, so the state's id has to tell the two apart.
    kill(made[0], {Kind::Base, Kind::Freezing, Kind::Weapon});
    // The weapon is still crafted, but this hit does not carry Kind::Weapon, so burning picks
    // FireDissolveDeath from the imp's own states.
    kill(made[1], {Kind::Base, Kind::Burning});
    // With no element and no weapon the plain DissolveDeath is left.
    kill(made[2], {Kind::Base});
    // The machine is read only after another frame, by which time the chosen deaths are active.
    application.RunFrame();
    std::vector<std::string> playing;
    for (const auto& enemy : made) {
        const EntityEffectsState* current = enemy.GetResult()->effectsStarter->effectsMachine->CurrentActiveState();
        // A weapon's state has a general id, while its object keeps the name of the template it
        // was made from. Joining both shows which role the state plays and which template fills
        // it.
        playing.push_back(current->GetStateId() + " " + current->GetObject().GetName());
    }
    EXPECT_EQ(playing,
              (std::vector<std::string>{"WeaponDeathState IceDissolveDeath", "FireDissolveDeath FireDissolveDeath",
                                        "DissolveDeath DissolveDeath"}));
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
