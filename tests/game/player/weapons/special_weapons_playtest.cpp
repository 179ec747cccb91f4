/*
 * Plays each special weapon of a table through queued pointer input, as a player would: select it,
 * tap on an imp until it dies, then swap to the fire weapon while another attack is under way. The
 * fixture builds the player and its weapons, turns an imp's place into a screen position and sends
 * taps there. The names of the active root objects are noted before the weapon is first selected
 * and again at the end, and the difference shows what an attack or a swap left in the scene.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/input/input_event.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/common/damage_handler.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/player_world.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector2;
using Engine::Vector3;

/// One weapon that attacks on a tap, and the most taps it may need to kill an imp.
struct WeaponRow {
    const char* weaponId;
    int tapsToKill;
};

/// The level player with the fire weapon, and an imp in front of it, for each weapon of the table in turn.
class SpecialWeaponsPlaytest : public ::testing::TestWithParam<WeaponRow> {
protected:
    static void SetUpTestSuite() { content = std::make_unique<Testing::ContentCopy>(); }
    static void TearDownTestSuite() { content.reset(); }

    SpecialWeaponsPlaytest() {
        player = &world.BuildLevelPlayer("PW_Fire");
        // The weapon of the current row is added before Init, so that Select can find it by its id
        // later.
        player->GetWeaponSelector().AddOnInit({}, {GetParam().weaponId});
        EXPECT_TRUE(world.RunUntil(player->GetWeaponSelector().Init()));
        world.Frames(5);
    }

    // The imp belongs to no point or enemies controller, so its status is set to active by hand.
    EnemyCharacterView& MakeImp(Vector3 at) {
        auto& enemy = Engine::Resources::LoadTemplate<EnemyCharacterView>("Characters/Imp/ImpEnemy")
                          .Instantiate({.position = at, .rotation = Engine::AngleAxis(180.0F, Engine::Vector3Up())});
        enemy.Status = EnemyStatus::IsActive;
        return enemy;
    }
    // Aims 0.9 m above the imp's origin, so the tap falls on its body and not on the ground at its
    // feet.
    Vector2 On(const EnemyCharacterView& enemy) const {
        return Vector2(world.camera->WorldToScreenPoint(enemy.GetTransform().GetPosition() + Vector3(0, 0.9F, 0)));
    }
    // The move comes first so that the pointer is already in place when it goes down. Press and
    // release are queued in separate frames, so the game sees the pointer held for one frame. A
    // tap therefore takes two frames, which count toward any timing after it.
    void Tap(Vector2 at) {
        world.application->GetInput().Queue(
            Engine::PointerEvent{.kind = Engine::PointerEvent::Kind::Move, .position = at});
        world.application->GetInput().Queue(
            Engine::PointerEvent{.kind = Engine::PointerEvent::Kind::Down, .position = at});
        world.Frames(1);
        world.application->GetInput().Queue(
            Engine::PointerEvent{.kind = Engine::PointerEvent::Kind::Up, .position = at});
        world.Frames(1);
    }
    // True only if the swap finished within the time RunUntil allows.
    bool Select(const std::string& weaponId) {
        return world.RunUntil(player->GetWeaponSelector().SelectWeapon(weaponId));
    }
    std::string Current() const {
        const PlayerWeapon* weapon = player->GetWeaponSelector().GetArsenal().GetCurrentWeapon();
        return weapon == nullptr ? std::string() : weapon->GetId();
    }
    /// The names of the active objects at the scene's root.
    std::multiset<std::string> ActiveRoots() const {
        // A multiset, because several roots may share one name and each of them has to be counted.
        std::multiset<std::string> names;
        const Engine::Scene& scene = *player->GetObject().GetScene();
        for (std::size_t i = 0; i < scene.GetRootCount(); ++i) {
            if (scene.GetRoot(i).IsActiveSelf()) {
                names.insert(scene.GetRoot(i).GetName());
            }
        }
        return names;
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    Testing::PlayerWorld world{*content};
    PlayerCharacterView* player = nullptr;
};

std::unique_ptr<Testing::ContentCopy> SpecialWeaponsPlaytest::content;

TEST_P(SpecialWeaponsPlaytest, TheWeaponKillsAnImpByRealTapsAndIsSwappedOutInMidAttackLeavingNothingBehind) {
    const WeaponRow row = GetParam();
    // Noted before the weapon comes into the hands, so root objects that the selection itself adds
    // count as left behind too.
    const std::multiset<std::string> before = ActiveRoots();
    ASSERT_TRUE(Select(row.weaponId));
    ASSERT_EQ(Current(), row.weaponId);
    world.Frames(30);

    EnemyCharacterView& imp = MakeImp({0, 0, 5});
    int taps = 0;
    // Stops at the first tap that kills, so `taps` is the number really used. Each tap gets 90
    // frames to land, and the aim is taken anew each time because the imp may have moved.
    for (; taps < row.tapsToKill && imp.Status != EnemyStatus::IsDead; ++taps) {
        Tap(On(imp));
        world.Frames(90);
    }
    EXPECT_EQ(imp.Status, EnemyStatus::IsDead) << "after " << taps << " taps";
    world.Frames(60 * 4);

    // Another imp, and a swap while the next attack is on its way.
    EnemyCharacterView& second = MakeImp({0.5F, 0, 5});
    world.Frames(30);
    Tap(On(second));
    // Together with the tap's own two frames the swap starts five frames after the press, early
    // enough to catch the attack under way.
    world.Frames(3);
    ASSERT_TRUE(Select("PW_Fire"));
    EXPECT_EQ(Current(), "PW_Fire");
    world.Frames(60 * 4);
    Tap(On(second));
    world.Frames(60);
    EXPECT_LT(second.GetDamageHandler()->CurrentHealth(), second.GetDamageHandler()->MaxHealth())
        << "the fire weapon takes taps after the swap";
    world.Frames(60 * 4);

    std::multiset<std::string> after = ActiveRoots();
    // Takes out one entry for each earlier one, through an iterator, since erasing by name would
    // drop all entries that share it. With A before and A, A and B after, one A and B remain and
    // are reported.
    for (const std::string& name : before) {
        if (const auto at = after.find(name); at != after.end()) {
            after.erase(at);
        }
    }
    // The second imp only has to be hurt, so it may still be standing and is no leftover.
    after.erase(second.GetObject().GetName());
    EXPECT_TRUE(after.empty()) << "left behind: " << (after.empty() ? std::string() : *after.begin());
    const auto errors = world.log.GetTexts(Engine::Log::Level::Error);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? std::string() : std::string(errors.front()));
}

// The fire weapon has no row of its own, as it is the one each row swaps to. The number beside
// each id is the upper limit of taps, not an exact count.
INSTANTIATE_TEST_SUITE_P(Weapons, SpecialWeaponsPlaytest,
                         ::testing::Values(WeaponRow{"PW_Katana", 6}, WeaponRow{"PW_Blades", 6},
                                           WeaponRow{"PW_Arcane", 6}, WeaponRow{"PW_MoneyGun", 6},
                                           WeaponRow{"PW_Porcupine", 8}, WeaponRow{"PW_Cannon", 6}),
                         [](const ::testing::TestParamInfo<WeaponRow>& info) {
                             // Drops the three characters of the prefix, so "PW_Katana" runs as
                             // "Katana". Ids must be at least that long, and what remains must be
                             // unique and made of characters that GoogleTest accepts in a test
                             // name.
                             return std::string(info.param.weaponId).substr(3);
                         });

}  // namespace
}  // namespace Kestrova::Vortane::Game
