/*
 * Checks how death states are loaded for weapons, using the real catalogue and baked content but a
 * small weapon table made in the fixture. Requests go through IEffectStateLoader, Run() plays
 * application frames until a task ends, and References() shows how many references the catalogue
 * still counts for a template. Together the tests pin down the life of a load: shared under its
 * key while it is kept, dropped by ReleaseAll(), and kept as a failure too until that release.
 */
#include "game/enemies/effects/effect_state_loading.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/catalogue.h"
#include "engine/assets/resources.h"
#include "engine/inject/container.h"
#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "framework/flow/asset_loading.h"
#include "framework/tools/tools_types.h"
#include "game/common/common_types.h"
#include "game/enemies/character/enemy_types.h"
#include "game/enemies/deaths/deaths_types.h"
#include "game/enemies/deaths/dissolve_death_state.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_types.h"
#include "game/player/effects/effect_types.h"
#include "game/player/missiles/missile_types.h"
#include "game/player/player_types.h"
#include "game/ui/hud/hud_types.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "toolkit/damage/damage_types.h"
#include "toolkit/progress/progress_types.h"
#include "toolkit/states/state_types.h"
#include "toolkit/view/view_types.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Template;

// Handed to the application through its options. The baked enemies and deaths carry components
// from many modules, so the list reaches well beyond the effects themselves.
void AddTypes(Engine::TypeRegistry& registry) {
    Toolkit::AddStateTypes(registry);
    Toolkit::AddDamageTypes(registry);
    Toolkit::AddViewTypes(registry);
    AddCommonTypes(registry);
    AddEnemyCharacterTypes(registry);
    // The enemies carry their health bars.
    Toolkit::AddProgressTypes(registry);
    AddHudTypes(registry);
    AddEnemyEffectsTypes(registry);
    AddEnemyDeathsTypes(registry);
    // The deaths' pooled effects, and the trigger of the druid's charging animal.
    AddEffectTypes(registry);
    AddMissileTypes(registry);
    Framework::AddToolsTypes(registry);
    // What an enemy is magically turned into.
    AddPlayerTypes(registry);
}

// The weapon table names a death by its short key, such as "FireDissolveDeath", while a loaded
// template and the reference count go by this full path.
constexpr const char* fireDeath = "Characters/Deaths/FireDissolveDeath";
constexpr const char* iceDeath = "Characters/Deaths/IceDissolveDeath";

/// The game's baked content under a headless application with its catalogue, and the weapons' states of a table
/// of the test's own, read through the real catalogue loader.
class EffectStateLoading : public ::testing::Test {
protected:
    EffectStateLoading() {
        // PW_Fire stands here twice with different deaths, to show which row is used. PW_Twin
        // shares its first death with PW_Fire and adds a second, and PW_Broken names a key that
        // cannot be loaded.
        settings.states = {{"PW_Fire", "FireDissolveDeath", ""},
                           {"PW_Twin", "FireDissolveDeath", "IceDissolveDeath"},
                           {"PW_Fire", "IceDissolveDeath", ""},
                           {"PW_Broken", "NoSuchDeath", ""}};
        Engine::Container& container = application.GetContainer();
        container.Bind<Framework::IAddressableLoader>().To<Framework::AddressableLoader>();
        // EveryWeaponOfTheGameBringsADeathThatLoads replaces the rows after this binding, so it
        // counts on the loader reading this same settings object.
        container.Bind<const WeaponStatesSettings>().FromInstance(settings);
        container.Bind<IEffectStateLoader>().To<EffectStateLoader>();
        container.Bind<EffectStateFactory, IEffectStateFactory>();
        // The catalogue is ready before a test body starts, so the frames a test runs belong to
        // its own loads.
        Run(application.GetCatalogue().Initialize());
    }

    // There is no limit on the frames, so a task that never ends hangs the test. GetResult()
    // throws for a failed task, which is why the tests that expect or report failures run their
    // own loops.
    template <class T>
    T Run(Engine::Task<T> task) {
        while (!task.IsCompleted()) {
            application.RunFrame();
        }
        return task.GetResult();
    }
    int References(const char* path) { return application.GetCatalogue().CountReferences(path); }
    IEffectStateLoader& loader() { return application.GetContainer().Resolve<IEffectStateLoader>(); }

    // Members are built from top to bottom and destroyed in reverse. The application therefore
    // finds its data folder and the settings ready, and is gone before the settings, the folder
    // and the log capture are.
    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    WeaponStatesSettings settings;
    Engine::Application application{Engine::ApplicationOptions{.contentFolder = VORTANE_CONTENT,
                                                               .dataFolder = folder / "data",
                                                               .seed = 1,
                                                               .clock = Engine::ClockKind::Virtual,
                                                               .addTypes = AddTypes}};
};

TEST_F(EffectStateLoading, EachKeyIsLoadedOnceHoweverManyAskAtOnceUntilItIsReleased) {
    // All three requests are made before a frame runs, so they overlap: the fire death is asked
    // for three times and the ice death once, yet each ends with a single reference.
    const auto preload = loader().LoadStatesForWeapon("PW_Fire");
    const auto twin = loader().LoadStatesForWeapon("PW_Twin");
    const auto single = loader().LoadStatePrefab("FireDissolveDeath");
    const std::vector<Template<EntityEffectsState>> fire = Run(preload);
    ASSERT_EQ(fire.size(), 1U) << "the first entry of a weapon is used";
    EXPECT_EQ(fire[0].GetPath(), fireDeath);
    const std::vector<Template<EntityEffectsState>> both = Run(twin);
    ASSERT_EQ(both.size(), 2U);
    EXPECT_EQ(both[0], fire[0]) << "two weapons that share a death share its load";
    EXPECT_EQ(both[1].GetPath(), iceDeath);
    EXPECT_EQ(Run(single), fire[0]);
    EXPECT_EQ(References(fireDeath), 1);
    EXPECT_EQ(References(iceDeath), 1);

    // These requests come after the load has ended, so they cover the other half of sharing: a
    // finished load is handed out again without raising the count.
    for (int enemy = 0; enemy < 10; ++enemy) {
        Run(loader().LoadStatesForWeapon("PW_Twin"));
    }
    EXPECT_EQ(References(fireDeath), 1);

    loader().ReleaseAll();
    EXPECT_EQ(References(fireDeath), 0);
    EXPECT_EQ(References(iceDeath), 0);
    Run(loader().LoadStatesForWeapon("PW_Fire"));
    EXPECT_EQ(References(fireDeath), 1) << "after a release the catalogue loads it again";
}

TEST_F(EffectStateLoading, ALoadThatEndsAfterAReleaseServesItsCallerButIsNotKept) {
    const auto early = loader().LoadStatePrefab("FireDissolveDeath");
    // No frame has run since the request, so the release falls in the middle of the load.
    loader().ReleaseAll();
    EXPECT_EQ(Run(early).GetPath(), fireDeath);
    const auto after = loader().LoadStatePrefab("FireDissolveDeath");
    // Had the early load been kept when it ended, this request would already be complete. Being
    // still open shows that a new load has begun.
    EXPECT_FALSE(after.IsCompleted()) << "the next level loads it afresh";
    Run(after);
    loader().ReleaseAll();
    EXPECT_EQ(References(fireDeath), 0) << "both handles go at the next release";
}

TEST_F(EffectStateLoading, EveryWeaponOfTheGameBringsADeathThatLoads) {
    settings.states = Engine::Resources::Load<WeaponStatesSettings>("Settings/WeaponStatesSettings")->states;
    ASSERT_FALSE(settings.states.empty());
    for (const WeaponStates& entry : settings.states) {
        // The loop stands in for Run(), whose GetResult() would throw on a failed load before the
        // weapon's name could be reported.
        const auto loading = loader().LoadStatesForWeapon(entry.weapon);
        while (!loading.IsCompleted()) {
            application.RunFrame();
        }
        ASSERT_FALSE(loading.IsFaulted()) << entry.weapon;
        // An entry with an empty state gives just its death. Otherwise the state follows the
        // death, so index 0 is the death in both cases.
        EXPECT_EQ(loading.GetResult().size(), entry.state.empty() ? 1U : 2U) << entry.weapon;
        EXPECT_NE(dynamic_cast<const Effects::DeadState*>(&loading.GetResult()[0].Get()), nullptr)
            << entry.weapon << ": the death state must be a death, or a killed enemy would get up again";
    }
}

TEST_F(EffectStateLoading, AWeaponWithoutAnEntryOrATemplateThatDoesNotLoadFailsItsTaskUntilTheRelease) {
    const auto unknown = loader().LoadStatesForWeapon("PW_Nothing");
    // No frame is needed: a missing table row is found without asking the catalogue, so the task
    // comes back already failed.
    ASSERT_TRUE(unknown.IsFaulted());
    // The inner catch checks the message and throws the error on, so that EXPECT_THROW can still
    // check its type.
    EXPECT_THROW(
        {
            try {
                unknown.GetResult();
            } catch (const Engine::Error& error) {
                EXPECT_STREQ(error.what(),
                             "The weapon \"PW_Nothing\" has no entry in WeaponStatesSettings: add its death state "
                             "there.");
                throw;
            }
        },
        Engine::Error);

    const auto broken = loader().LoadStatesForWeapon("PW_Broken");
    while (!broken.IsCompleted()) {
        application.RunFrame();
    }
    EXPECT_TRUE(broken.IsFaulted());
    const auto again = loader().LoadStatePrefab("NoSuchDeath");
    // The key was first asked for through PW_Broken. Failing without another frame shows that the
    // weapon request and the direct request share one record.
    EXPECT_TRUE(again.IsFaulted()) << "the failed load stays recorded under its key";
    loader().ReleaseAll();
    const auto afresh = loader().LoadStatePrefab("NoSuchDeath");
    EXPECT_FALSE(afresh.IsCompleted()) << "after a release the catalogue is asked again";
    while (!afresh.IsCompleted()) {
        application.RunFrame();
    }
    EXPECT_TRUE(afresh.IsFaulted());
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
