#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/modules.h"
#include "app/program_options.h"
#include "dev/game_probe.h"
#include "dev/script_runner.h"
#include "engine/animation/animator.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/waits.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/inject/signal_bus.h"
#include "engine/physics/fracturable.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "framework/flow/scenes.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/game_signals.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/entity_affects_target.h"
#include "game/enemies/deaths/druid_grower_death.h"
#include "game/enemies/deaths/hand_death_states.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"
#include "game/levels/enemies_challenge.h"
#include "services/saves/save_packer.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "toolkit/damage/attack.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Dev {
namespace {

using Vortane::Game::EnemyCharacterView;
using Vortane::Game::EnemyStatus;

/// What marks the end of an effect: before it the effect is still playing, after it the mark is there.
enum class Ending {
    /// The machine has gone on to the row's next state.
    Switches,
    /// The body is switched off: broken, or gone up in smoke.
    BodyOff,
    /// The body has dissolved all the way.
    Dissolves,
    /// The ragdoll has gone physical: let go, thrown or collapsed.
    Falls,
    /// The body has swollen to its full size.
    Swells,
    /// The creature that the death summoned has gone.
    ActorLeaves,
    /// The body has broken into its pieces.
    Breaks,
};

/// One hit or death as a level's enemy plays it: when it ends, and what the machine plays then.
struct Row {
    const char* stateId;
    bool lethal;
    /// Seconds from the switch into the state to its end.
    double endsAt;
    Ending ending;
    /// The state current once it has ended: the default, the state itself for a death that stays, or the death
    /// it hands over to.
    const char* then;
    /// The weapon that brings the state to the enemies of a level, for the weapons' own deaths.
    const char* weapon = nullptr;
    /// Whether the end waits for one play of the enemy's "Hit" clip as well.
    bool plusHitClip = false;
    /// For a death look on the behaviour machine: the kind of the killing hit, which the game maps as it comes;
    /// the row's state is then the look's class.
    std::vector<Vortane::Toolkit::AttackModifierType> blow = {};
    /// The level whose first point is played, when it is not the first level: the one whose enemies wear the look.
    int level = 0;
    /// The enemy whose look the row times, by its enemy id; the first of the point when none.
    const char* kind = nullptr;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.stateId;
}

using enum Ending;
using enum Vortane::Toolkit::AttackModifierType;

constexpr const char* flyer = "Enemy_Jetpack";

const Row rows[] = {
    {"Burning", false, 3.0, Switches, "Default"},
    {"Freezing", false, 3.0, Switches, "Default"},
    {"Electrocution", false, 3.0, Switches, "Default"},
    {"ElectrocutedFrozen", false, 1.5, Switches, "Default"},
    {"Poisoned", false, 3.0, Switches, "Default"},
    {"Stoned", false, 3.0, Switches, "Default"},
    {"Golden", false, 3.0, Switches, "Default"},
    {"SlowDown", false, 3.1, Switches, "Default", nullptr, true},
    // The lifts complete after 4.5 s, and the machine's switch waits for the fall of their exit.
    {"Lifting", false, 5.0, Switches, "Default"},
    {"FireLifting", false, 5.0, Switches, "Default"},
    {"IceLifting", false, 5.0, Switches, "Default"},
    {"ThunderLifting", false, 5.0, Switches, "Default"},
    {"Bumping", false, 0.35, Switches, "Default"},
    {"WebStupor", false, 3.0, Switches, "Default"},
    {"DissolveDeath", true, 2.9, Dissolves, "DissolveDeath"},
    {"FireDissolveDeath", true, 2.9, Dissolves, "FireDissolveDeath"},
    {"IceDissolveDeath", true, 3.3, Dissolves, "IceDissolveDeath"},
    {"ThunderDissolveDeath", true, 2.9, Dissolves, "ThunderDissolveDeath"},
    {"LiftingDeath", true, 4.5, Switches, "Default"},
    {"FireLiftingDeath", true, 4.5, Switches, "Default"},
    {"IceLiftingDeath", true, 4.5, Switches, "Default"},
    {"ThunderLiftingDeath", true, 4.5, Switches, "Default"},
    {"BlackholeWindLiftingDeath", true, 4.5, Switches, "Default"},
    {"LavaLiftingDeath", true, 4.0, BodyOff, "LavaLiftingDeath"},
    {"BumpingDeath", true, 0.35, Swells, "BumpingDeath"},
    {"FireBumpingDeath", true, 0.35, Switches, "Default"},
    {"MagicBumpingDeath", true, 0.35, BodyOff, "MagicGoldShatter"},
    {"FireWebStuporDeath", true, 3.0, Switches, "Default"},
    {"ThunderWebStuporDeath", true, 3.0, Switches, "Default"},
    {"IceWebStuporDeath", true, 3.0, BodyOff, "IceWebShatter"},
    {"PoisonWebStuporDeath", true, 0.5, Switches, "PoisonedDeath"},
    {"FracturingDeath", true, 0.1, BodyOff, "FracturingDeath"},
    {"GoldFracturingDeath", true, 0.1, BodyOff, "GoldFracturingDeath"},
    {"FirePushingDeath", true, 0.1, BodyOff, "FirePushingDeath"},
    {"IcePushingDeath", true, 0.1, BodyOff, "IcePushingDeath"},
    {"ThunderPushingDeath", true, 0.1, BodyOff, "ThunderPushingDeath"},
    {"FireInsectsDeath", true, 2.2, Falls, "WeaponDeathState", "PW_FireInsects"},
    {"WindInsectsDeath", true, 1.6, Falls, "WeaponDeathState", "PW_WindInsects"},
    {"DissolvingInsectsDeath", true, 1.2, Falls, "WeaponDeathState", "PW_DissolvingInsects"},
    {"SlapHandDeath", true, 0.65, Switches, "Default", "PW_SlapHand"},
    {"SmokeHandDeath", true, 0.75, Switches, "DissolveDeath", "PW_SmokeHand"},
    {"WaterElectricDeath", true, 2.55, Dissolves, "WeaponDeathState", "PW_ElectricWater"},
    {"WaterPushingDeath", true, 3.7, Dissolves, "WeaponDeathState", "PW_PushingWater"},
    {"DruidWindDeath", true, 0.0, Falls, "WeaponDeathState", "PW_DruidWind"},
    {"BatDeath", true, 1.2, Switches, "Default", "PW_DruidBat"},
    {"DruidGrowerDeath", true, 0.95, ActorLeaves, "WeaponDeathState", "PW_DruidGrower"},
    {"WaterSharkDeath", true, 0.8, Falls, "WeaponDeathState", "PW_SharkRocket"},
    {"FireDragonDeath", true, 2.95, Switches, "Default", "PW_FireDragon"},
    {"PoisonDragonDeath", true, 2.95, Switches, "Default", "PW_PoisonDragon"},
    {"IceDragonDeath", true, 0.53, BodyOff, "WeaponDeathState", "PW_IceDragon"},
    {"MetalDragonDeath", true, 0.53, BodyOff, "WeaponDeathState", "PW_MetalDragon"},
    {"TransformingDeath", true, 0.0, BodyOff, "WeaponDeathState", "PW_FireMagicTransformer"},
    {"PlantPoisonDeath", true, 1.2, Falls, "WeaponDeathState", "PW_GrowthGun"},
    {"PlantSpiderDeath", true, 1.1, Falls, "WeaponDeathState", "PW_GrowthMagic"},
    {"MoneyHandDeath", true, 1.2, BodyOff, "WeaponDeathState", "PW_MoneyGun"},
    {"MoneyMagicDeath", true, 0.45, Falls, "WeaponDeathState", "PW_MoneySafe"},
    {"MoneySpiderDeath", true, 2.2, Switches, "Default", "PW_MoneySpider"},
    {"MagicLaserDeath", true, 2.2, Dissolves, "WeaponDeathState", "PW_FireLaser"},
    // The death looks, each where an enemy of the campaign wears it.
    {"DeathSnowTransition", true, 0.0, Breaks, "LookDeath", nullptr, false, {Base, Stunning}},
    {"DeathBalloonTransition", true, 2.5, BodyOff, "LookDeath", nullptr, false, {Base, Pushing}},
    {"DeathAtomicTransition", true, 0.6, BodyOff, "LookDeath", nullptr, false, {Explosion}},
    {"DeathSlicingTransition", true, 0.0, Switches, "WeaponDeathState", "PW_MoneyGun", false, {Base, Weapon}},
    // The flyer of the third level's first point wears these.
    {"DeathDissolveTransition", true, 1.7, Dissolves, "LookDeath", nullptr, false, {Base, Explosion}, 3, flyer},
    {"DeathFracturingTransition", true, 0.3, Breaks, "LookDeath", nullptr, false, {Explosion, Pushing}, 3, flyer},
};

/// The enemies of the running point, once their challenge has sent them at the player, with their challenge.
std::vector<std::pair<EnemyCharacterView*, Vortane::Game::EnemiesController*>> AwakeEnemies(
    const Engine::World& world) {
    std::vector<std::pair<EnemyCharacterView*, Vortane::Game::EnemiesController*>> awake;
    for (Vortane::Game::EnemiesController* controller : world.FindComponents<Vortane::Game::EnemiesController>()) {
        for (const Engine::Ref<EnemyCharacterView>& enemy : controller->PointEnemies()) {
            if (enemy && enemy->Status == EnemyStatus::IsActive) {
                awake.emplace_back(enemy.Get(), controller);
            }
        }
    }
    return awake;
}

/// The creatures that deaths summon as free scene objects.
std::size_t SummonedActors(const Engine::World& world) {
    std::size_t count = world.FindComponents<Vortane::Game::CrazyHand>(true).size() +
                        world.FindComponents<Vortane::Game::AnimalView>(true).size();
    for (const Engine::Scene* scene : world.GetScenes()) {
        for (std::size_t index = 0; index < scene->GetRootCount(); ++index) {
            count += scene->GetRoot(index).GetName() == "Bat" ? 1 : 0;
        }
    }
    return count;
}

/// How many active roots of each name the open scenes and the persistent scene hold, leaving out the hidden stores
/// that keep what is put aside, such as the pool's.
std::map<std::string, int> ActiveRoots(Engine::World& world) {
    std::map<std::string, int> roots;
    std::vector<Engine::Scene*> scenes = world.GetScenes();
    scenes.push_back(&world.GetPersistentScene());
    for (const Engine::Scene* scene : scenes) {
        for (std::size_t index = 0; index < scene->GetRootCount(); ++index) {
            const Engine::Object& root = scene->GetRoot(index);
            if (root.IsActiveSelf() && !root.IsHidden() && !root.IsDestroyRequested()) {
                ++roots[root.GetName()];
            }
        }
    }
    return roots;
}

/// The roots that the second count has more of than the first, as "name xN".
std::vector<std::string> Added(const std::map<std::string, int>& before, const std::map<std::string, int>& after) {
    std::vector<std::string> added;
    for (const auto& [name, count] : after) {
        const auto found = before.find(name);
        const int had = found != before.end() ? found->second : 0;
        if (count > had) {
            added.push_back(Engine::Format("{0} x{1}", name, count - had));
        }
    }
    return added;
}

std::string Current(const EnemyCharacterView& enemy) {
    const auto* current = enemy.effectsStarter->effectsMachine->CurrentActiveState();
    return current != nullptr ? current->GetStateId() : "none";
}

/// Whether the row's end mark is on the enemy.
bool HasEnded(const Row& row, const Engine::World& world, const EnemyCharacterView& enemy, float startScale) {
    switch (row.ending) {
        case Switches:
            return Current(enemy) == row.then;
        case BodyOff:
            return !enemy.GetObject().IsActiveSelf();
        case Dissolves:
            return enemy.render->GetPropertyBlock(0).FindFloat("dissolve").value_or(0.0F) >= 0.999F;
        case Falls:
            return !enemy.ragdoll->IsOn();
        case Swells:
            return enemy.GetTransform().GetLocalScale().x >= 1.79F * startScale;
        case ActorLeaves:
            return SummonedActors(world) == 0;
        case Breaks: {
            const auto* body = enemy.GetObject().GetComponentInChildren<Engine::Fracturable>(true);
            return body != nullptr && body->IsFractured();
        }
    }
    return false;
}

/// The whole game on the virtual clock from an empty data folder, the script typed as a player would, with
/// `drive` started as the game's scene opens.
class LevelEffects : public ::testing::TestWithParam<Row> {
protected:
    using Driver = std::function<Engine::FireAndForget(Engine::Application&, Engine::Container&)>;

    void Run(const std::string& script, const Driver& drive) {
        const Vortane::ProgramOptions folders{
            .dataFolder = folder / "data",
            .contentFolder = (std::filesystem::path(VORTANE_DEV_PROGRAM).parent_path() / "content")};
        RunOptions options{.application = Vortane::MakeApplicationOptions(folders, Engine::Identity::Player()),
                           .allowErrors = false,
                           .noRender = true};
        options.application.clock = Engine::ClockKind::Virtual;
        options.application.window = false;
        if (GetParam().level > 0) {
            // A player further on, whose next level is the row's.
            Engine::Json save = Engine::ParseJson(
                R"({"header": {"saveDate": "2026-05-01T12:30:00.000Z", "serializationVersion": 8}})", "header");
            Engine::Json level = Engine::Json::Object();
            level.Set("Level", GetParam().level);
            save.Set("LevelSave", std::move(level));
            const Vortane::Services::SavePacker packer{Vortane::Services::SaveKeySettings()};
            Engine::WriteFile(folder / "data" / "save.dat", packer.Pack(save));
        }
        const int status = RunScript(ParseScript(script, "effects"), options, [&](Engine::Application& application) {
            Vortane::InstallModules(application);
            application.GetWorld().SceneLoaded.Add(static_cast<void*>(nullptr), [&](Engine::Scene& scene) {
                if (scene.GetName() == Vortane::Framework::Scenes::Game && !started) {
                    started = true;
                    Engine::Container& container = application.GetContainer();
                    container.Resolve<Engine::SignalBus>().Subscribe<Vortane::Game::PointChanged>(
                        [this](const Vortane::Game::PointChanged&) { ++pointChanges; });
                    if (GetParam().weapon != nullptr) {
                        // The row's weapon is the one crafted, so that the level's enemies are made with its states.
                        container.Resolve<Vortane::Game::ICraftedWeaponProvider>().OnWeaponCrafted.Add(
                            this, [&container](const Vortane::Game::CraftedWeapon& crafted) {
                                if (crafted.Id != GetParam().weapon) {
                                    container.Resolve<Vortane::Game::ICraftedWeaponsStorage>().AddNewWeapon(
                                        {.Id = GetParam().weapon});
                                }
                            });
                    }
                    (void)drive(application, container);
                }
            });
        });
        std::string lines;
        for (const Engine::Testing::LogCapture::Line& line : log.GetLines()) {
            lines += line.text + "\n";
        }
        EXPECT_EQ(status, 0) << "a command failed or an error was logged:\n" << lines;
        EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty()) << log.GetTexts(Engine::Log::Level::Error).front();
    }

    /// Waits for the first point's enemies to wake and plays the row on them as its mapping would: on every one of
    /// them for a death, so that the point can complete, or on the first for a hit. Ends one frame after the switch
    /// into the state.
    Engine::Task<std::vector<Engine::Ref<EnemyCharacterView>>> Begin(Engine::Application& application) {
        const Row& row = GetParam();
        Engine::World& world = application.GetWorld();
        co_await Engine::Until([&world] { return !AwakeEnemies(world).empty(); });
        std::vector<Engine::Ref<EnemyCharacterView>> targets;
        for (const auto& [enemy, controller] : AwakeEnemies(world)) {
            targets.emplace_back(enemy);
            challenge = controller;
        }
        if (!row.lethal) {
            targets.resize(1);
        }
        if (row.kind != nullptr) {
            const auto kind = std::ranges::find_if(
                targets, [&row](const Engine::Ref<EnemyCharacterView>& enemy) { return enemy->id == row.kind; });
            EXPECT_NE(kind, targets.end()) << "the point has no " << row.kind;
            if (kind != targets.end()) {
                std::iter_swap(targets.begin(), kind);
            }
        }
        pointsBefore = pointChanges;
        startScale = targets.front()->GetTransform().GetLocalScale().x;
        for (const Engine::Ref<EnemyCharacterView>& enemy : targets) {
            if (row.lethal) {
                Vortane::Toolkit::InitialAttack blow;
                blow.damage = 100000;
                blow.types = row.blow.empty() ? std::vector{Base} : row.blow;
                blow.point = enemy->GetBounds().centre;
                blow.direction = -enemy->GetTransform().GetForward();
                enemy->characterAffectTarget->InitialAffectWith(blow);
            }
            if (!row.blow.empty()) {
                // The hit itself starts the death, through the mapping and the enemy's looks.
                continue;
            }
            enemy->effectsStarter->TryFireEffectState(
                row.weapon != nullptr ? std::string(Vortane::Game::IEffectStateFactory::weaponDeathStateId)
                                      : row.stateId,
                true);
        }
        co_await Engine::NextFrame();
        co_return targets;
    }

    /// The first craft of the script: further on, the desk asks for the ice crystal of the first level too.
    static std::string Craft() { return GetParam().level > 1 ? "craft CrystalFire CrystalIce" : "craft CrystalFire"; }

    std::string Started() const {
        if (!GetParam().blow.empty()) {
            return GetParam().then;
        }
        return GetParam().weapon != nullptr ? std::string(Vortane::Game::IEffectStateFactory::weaponDeathStateId)
                                            : GetParam().stateId;
    }

    Engine::Testing::TemporaryFolder folder;
    Engine::Testing::LogCapture log;
    int pointChanges = 0;
    /// The points left for before the row was played.
    int pointsBefore = 0;
    float startScale = 1.0F;
    bool started = false;
    /// The challenge of the enemies that the row is played on.
    Engine::Ref<Vortane::Game::EnemiesController> challenge;
};

TEST_P(LevelEffects, RunsToItsEndAtItsTimeAndADeathLetsThePointComplete) {
    const Row& row = GetParam();
    bool ended = false;
    Run(Craft() + "\nuntil-log \"The effect has run to its end.\" 120\n",
        [&](Engine::Application& application, Engine::Container&) -> Engine::FireAndForget {
            Engine::World& world = application.GetWorld();
            const std::vector<Engine::Ref<EnemyCharacterView>> targets = co_await Begin(application);
            EnemyCharacterView& enemy = *targets.front();
            EXPECT_EQ(Current(enemy), Started());
            EXPECT_EQ(enemy.Status == EnemyStatus::IsDead, row.lethal);

            double end = row.endsAt;
            if (row.plusHitClip) {
                co_await Engine::GameSeconds(row.endsAt - 0.05);
                end = 0.05 + enemy.ragdoll->GetAnimator()->GetCurrentStateLength();
            }
            if (end > 0.15) {
                co_await Engine::GameSeconds(end - 0.15);
                EXPECT_FALSE(HasEnded(row, world, enemy, startScale)) << "still playing shortly before its end";
                EXPECT_EQ(Current(enemy), Started());
            }
            co_await Engine::GameSeconds(0.35);
            EXPECT_TRUE(HasEnded(row, world, enemy, startScale)) << "ended by now";
            EXPECT_EQ(Current(enemy), row.then);
            if (row.lethal) {
                EXPECT_EQ(enemy.Status, EnemyStatus::IsDead);
                const double deadline = application.GetScheduler().GetClock().GetTime() + 10.0;
                co_await Engine::Until([&] {
                    return pointChanges > pointsBefore || application.GetScheduler().GetClock().GetTime() > deadline;
                });
                EXPECT_TRUE(challenge && challenge->IsCompleted()) << "every enemy of the point is dead";
                EXPECT_GT(pointChanges, pointsBefore) << "the player moves on to the next point";
            }
            co_await Engine::GameSeconds(1.0);
            EXPECT_EQ(SummonedActors(world), 0U) << "whatever the effect summoned has gone";
            ended = true;
            Engine::Log::Info("The effect has run to its end.");
        });
    EXPECT_TRUE(ended);
}

TEST_P(LevelEffects, LeftByTheHomeButtonMidwayItLeavesNothingAtHomeOrInTheNextLevel) {
    bool checked = false;
    Run(Craft() +
            "\n"
            "until-log \"The effect is under way.\" 120\n"
            "press HomeButton\n"
            "until-window CraftingWindow 60\n"
            "wait 2\n"
            "craft\n"
            "until-log \"The next level is clean.\" 120\n",
        [&](Engine::Application& application, Engine::Container&) -> Engine::FireAndForget {
            Engine::World& world = application.GetWorld();
            co_await Engine::Until([&application] { return FindHomeDesk(application) != nullptr; });
            co_await Engine::GameSeconds(1.0);
            const std::map<std::string, int> home = ActiveRoots(world);

            (void)co_await Begin(application);
            co_await Engine::GameSeconds(GetParam().endsAt / 2.0);
            Engine::Log::Info("The effect is under way.");

            co_await Engine::Until([&application] { return FindHomeDesk(application) != nullptr; });
            co_await Engine::GameSeconds(1.0);
            EXPECT_EQ(Added(home, ActiveRoots(world)), std::vector<std::string>{}) << "home as it was";
            EXPECT_EQ(world.FindComponents<EnemyCharacterView>(true).size(), 0U);
            EXPECT_EQ(SummonedActors(world), 0U);

            co_await Engine::Until([&world] { return !AwakeEnemies(world).empty(); });
            std::size_t pointEnemies = 0;
            for (const Vortane::Game::EnemiesController* controller :
                 world.FindComponents<Vortane::Game::EnemiesController>(true)) {
                pointEnemies += controller->PointEnemies().size();
            }
            EXPECT_EQ(world.FindComponents<EnemyCharacterView>(true).size(), pointEnemies)
                << "only the new level's own enemies";
            EXPECT_EQ(SummonedActors(world), 0U);
            checked = true;
            Engine::Log::Info("The next level is clean.");
        });
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(EveryHitAndDeath, LevelEffects, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.stateId); });

/// Every effect state that the content defines, that the mapping tables name or that a weapon brings is a row of
/// the table above, or the state a row hands over to.
TEST(LevelEffectsTable, EveryStateOfTheContentIsARow) {
    std::set<std::string> covered;
    for (const Row& row : rows) {
        covered.insert(row.stateId);
        covered.insert(row.then);
    }
    const std::filesystem::path content = VORTANE_SOURCE_CONTENT;
    static const std::regex stateId(R"re("StateId"\s*:\s*"([^"]+)")re");
    static const std::regex mapping(R"re("(?:mapping|deathState|state)"\s*:\s*"([^"]+)")re");
    const auto missing = [&](const std::filesystem::path& file, const std::regex& pattern) {
        std::vector<std::string> names;
        const std::string text = Engine::ReadFile(file);
        for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
             ++match) {
            std::string name = (*match)[1];
            // A weapon's hit state is named by its template's address; the template tells its state.
            if (name.find('/') != std::string::npos) {
                const std::string held = Engine::ReadFile(content / (name + ".json"));
                std::smatch inner;
                name = std::regex_search(held, inner, stateId) ? inner[1].str() : name;
            }
            if (!name.empty() && !covered.contains(name) && name != "Default" && name != "WeaponState" &&
                name != "WeaponDeathState") {
                names.push_back(name + " (" + file.filename().string() + ")");
            }
        }
        return names;
    };
    std::vector<std::string> rowless;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "Characters")) {
        if (entry.path().extension() == ".json") {
            std::ranges::copy(missing(entry.path(), stateId), std::back_inserter(rowless));
        }
    }
    for (const char* settings : {"Settings/EnemyEffectMachineSettings.json", "Settings/WeaponStatesSettings.json"}) {
        std::ranges::copy(missing(content / settings, mapping), std::back_inserter(rowless));
    }
    // The death looks that the enemies wear on their behaviour machines, by their class.
    static const std::regex look(R"re("type"\s*:\s*"(Death[A-Za-z]+Transition)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "Characters")) {
        if (entry.path().extension() == ".json") {
            std::ranges::copy(missing(entry.path(), look), std::back_inserter(rowless));
        }
    }
    EXPECT_EQ(rowless, std::vector<std::string>{}) << "give each of these states a row";
}

}  // namespace
}  // namespace Kestrova::Dev
