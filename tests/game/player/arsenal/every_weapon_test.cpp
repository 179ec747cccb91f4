#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/async/frame.h"
#include "engine/input/input_event.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "game/common/damage_handler.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/arsenal/standard_hand_states.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/character/player_tap_control.h"
#include "game/player/player_world.h"
#include "game/player/weapons/exploding_missile_weapon.h"
#include "game/player/weapons/thunder_missiles.h"
#include "game/player/weapons/weapon_events.h"
#include "toolkit/armory/projectile.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector2;
using Engine::Vector3;

/// Every weapon that attacks on a tap, put on the level player in turn, against imps five metres ahead.
class EveryWeapon : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { content = std::make_unique<Testing::ContentCopy>(); }
    static void TearDownTestSuite() { content.reset(); }

    DamageHandler& ImpAt(float x) {
        return Engine::Resources::LoadTemplate<DamageHandler>("Characters/Imp/ImpEnemy")
            .Instantiate({.position = Vector3(x, 0, 5), .rotation = Engine::AngleAxis(180.0F, Engine::Vector3Up())});
    }
    Vector2 On(const DamageHandler& imp) const {
        return Vector2(world.camera->WorldToScreenPoint(imp.GetTransform().GetPosition() + Vector3(0, 0.9F, 0)));
    }
    /// A finger's tap, through the pointer.
    void Tap(Vector2 at) {
        Engine::Input& input = world.application->GetInput();
        input.Queue(Engine::PointerEvent{.kind = Engine::PointerEvent::Kind::Move, .position = at});
        input.Queue(Engine::PointerEvent{.kind = Engine::PointerEvent::Kind::Down, .position = at});
        world.Frames(1);
        input.Queue(Engine::PointerEvent{.kind = Engine::PointerEvent::Kind::Up, .position = at});
        world.Frames(1);
    }
    PlayerArsenal& Arsenal() const { return player->GetWeaponSelector().GetArsenal(); }
    /// The cooldown of the weapon in the hands; none for one whose toolkit reloader decides instead.
    CooldownWeapon* Weapon() const {
        return Arsenal().GetCurrentWeapon()->GetObject().GetComponentInChildren<CooldownWeapon>(true);
    }
    /// Counts the attacks of the weapon in the hands: those it tells of, or else the shots of its toolkit launcher.
    void CountAttacks(int& attacks) const {
        const Engine::Object& weapon = Arsenal().GetCurrentWeapon()->GetObject();
        for (Engine::Component* part : weapon.GetComponentsInChildren<Engine::Component>(true)) {
            if (auto* events = dynamic_cast<IStandardWeaponEvents*>(part)) {
                events->OnAttackUsed().Add(player, [&attacks] { ++attacks; });
                return;
            }
        }
        for (Engine::Component* part : weapon.GetComponentsInChildren<Engine::Component>(true)) {
            if (auto* launcher = dynamic_cast<Toolkit::IProjectilesLaunchingNotifier*>(part)) {
                launcher->OnLaunched().Add(player, [&attacks](Vector3 /*at*/, Vector3 /*towards*/) { ++attacks; });
                return;
            }
        }
        FAIL() << "the weapon tells of no attack";
    }
    /// Objects of the open scenes, leaving out the pool's, which keeps idle effects for good, and the pieces of a
    /// body that broke, which stay in the scene by design.
    std::vector<std::string> Objects() const {
        std::vector<std::string> names;
        for (Engine::Transform* each : world.application->GetWorld().FindComponents<Engine::Transform>(false)) {
            const Engine::Transform* root = each;
            bool piece = root->GetObject().GetName() == "Pieces";
            while (root->GetParent() != nullptr) {
                root = root->GetParent();
                piece = piece || root->GetObject().GetName() == "Pieces";
            }
            if (!piece && root->GetObject().GetName() != "Pool") {
                names.push_back(each->GetObject().GetName());
            }
        }
        std::ranges::sort(names);
        return names;
    }
    void Settle(double seconds) { world.Frames(static_cast<int>(seconds * 60.0)); }

    static std::unique_ptr<Testing::ContentCopy> content;
    Testing::PlayerWorld world{*content};
    PlayerCharacterView* player = nullptr;
};

std::unique_ptr<Testing::ContentCopy> EveryWeapon::content;

TEST_P(EveryWeapon, FiresOnATapKillsAnImpAndIsSwappedOutMidAttackLeavingNothingBehind) {
    const std::string weaponId = GetParam();
    const std::string other = weaponId == "PW_Fire" ? "PW_Ice" : "PW_Fire";
    player = &world.BuildLevelPlayer(weaponId);
    ASSERT_TRUE(world.RunUntil(player->GetWeaponSelector().Init()));
    // The count is taken with the other weapon on, as the swap will leave it.
    ASSERT_TRUE(world.RunUntil(player->GetWeaponSelector().SelectWeapon(other)));
    Settle(1.0);
    const std::vector<std::string> objects = Objects();
    const std::size_t tweens = Engine::Tweens::Current().CountAlive();
    const std::int64_t tasks = Engine::Frame::CountLive();
    ASSERT_TRUE(world.RunUntil(player->GetWeaponSelector().SelectWeapon(weaponId)));
    Settle(1.0);
    ASSERT_EQ(Arsenal().GetCurrentWeapon()->GetId(), weaponId);
    if (const CooldownWeapon* cooldown = Weapon()) {
        EXPECT_EQ(cooldown->Id(), weaponId) << "its button shows only the cooldown that carries its own id";
    }

    // Taps on the imp, each once the cooldown is over, until it dies.
    const int health = player->GetDamageHandler().CurrentHealth();
    DamageHandler& imp = ImpAt(0.0F);
    world.Frames(2);
    int attacks = 0;
    CountAttacks(attacks);
    int taps = 0;
    for (; taps < 12 && imp.CurrentHealth() > 0; ++taps) {
        Tap(On(imp));
        if (CooldownWeapon* cooldown = Weapon()) {
            EXPECT_TRUE(cooldown->IsOnCooldown()) << "tap " << taps << " was taken";
        }
        Settle(1.2);
    }
    EXPECT_EQ(imp.CurrentHealth(), 0) << "still alive after " << taps << " taps";
    EXPECT_EQ(attacks, taps) << "each tap threw one attack";
    EXPECT_EQ(player->GetDamageHandler().CurrentHealth(), health) << "the weapon spares the player who holds it";

    // A tap on a second imp, and the swap as soon as the attack has left the hands.
    DamageHandler& second = ImpAt(-1.0F);
    world.Frames(2);
    Tap(On(second));
    for (int frame = 0; frame < 90 && attacks == taps; ++frame) {
        world.Frames(1);
    }
    ASSERT_EQ(attacks, taps + 1) << "the second imp's attack never left the hands";
    world.Frames(3);
    ASSERT_TRUE(world.RunUntil(player->GetWeaponSelector().SelectWeapon(other)));
    EXPECT_EQ(Arsenal().GetCurrentWeapon()->GetId(), other);
    // Whatever the attack made ends by itself; the attack point of the next weapon throws nothing of the old one.
    Settle(3.0);
    player->GetHandsView().GetHandsAnimator().OnAttackPointReached();
    Settle(1.0);
    EXPECT_EQ(attacks, taps + 1);

    world.application->GetWorld().DestroyImmediate(imp.GetObject());
    world.application->GetWorld().DestroyImmediate(second.GetObject());
    world.Frames(2);
    EXPECT_EQ(Objects(), objects);
    EXPECT_EQ(Engine::Tweens::Current().CountAlive(), tweens);
    EXPECT_LE(Engine::Frame::CountLive(), tasks);
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Warning).empty());
}

/// Every weapon of the game, read from its templates, but the two that no tap fires: the meteor rain, which casts once
/// as it is selected, and the bare hands.
std::vector<std::string> TapWeapons() {
    std::vector<std::string> ids;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VORTANE_CONTENT_SOURCE) / "Weapons")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && name.starts_with("PW_") && name != "PW_Meteor" &&
            name != "PW_Unarmed") {
            ids.push_back(name);
        }
    }
    std::ranges::sort(ids);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Weapons, EveryWeapon, ::testing::ValuesIn(TapWeapons()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param.substr(3); });

}  // namespace
}  // namespace Kestrova::Vortane::Game
