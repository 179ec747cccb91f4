#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/modules.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/scene/type_registry.h"
#include "game/player/effects/weapon_sounds.h"
#include "game/player/missiles/aoe_effects.h"
#include "game/player/missiles/missile.h"
#include "game/player/missiles/missile_launchers.h"
#include "toolkit/armory/launchers.h"
#include "toolkit/armory/reactors.h"

namespace Kestrova::Vortane::Game {
namespace {

namespace fs = std::filesystem;

/// Every part a weapon is made of is worn by at least one weapon of the game: each launcher, projectile, missile, area
/// effect, reactor and sound invoker that data may name, so that none is left that no player ever sees.
class WeaponParts : public ::testing::Test {
protected:
    void SetUp() override { AddTypes(registry); }

    /// The types named by a weapon template and by every weapon template it extends or refers to. The templates of
    /// enemies and levels that a weapon names are left out: what they wear is not worn by a weapon.
    std::set<const Engine::TypeInfo*> UsedByWeapons() {
        std::set<const Engine::TypeInfo*> used;
        for (const auto& entry : fs::directory_iterator(root / "Weapons")) {
            const std::string name = entry.path().stem().string();
            if (entry.path().extension() == ".json" && name.starts_with("PW_")) {
                Visit("Weapons/" + name, used);
            }
        }
        return used;
    }

    const fs::path root = VORTANE_CONTENT_SOURCE;
    Engine::TypeRegistry registry;

private:
    void Visit(const std::string& asset, std::set<const Engine::TypeInfo*>& used) {
        const fs::path file = root / (asset + ".json");
        if (!asset.starts_with("Weapons/") || !visited.insert(asset).second || !fs::is_regular_file(file)) {
            return;
        }
        Walk(Engine::ParseJson(Engine::ReadFile(file), file.string()), used);
    }
    void Walk(const Engine::Json& value, std::set<const Engine::TypeInfo*>& used) {
        if (value.IsString()) {
            Visit(value.GetString(), used);
        } else if (value.IsArray()) {
            for (const Engine::Json& item : value.GetItems()) {
                Walk(item, used);
            }
        } else if (value.IsObject()) {
            for (const auto& [key, member] : value.GetMembers()) {
                if (key == "type" && member.IsString()) {
                    if (const Engine::TypeInfo* type = registry.Find(member.GetString())) {
                        used.insert(type);
                    }
                } else {
                    Walk(member, used);
                }
            }
        }
    }

    std::set<std::string> visited;
};

TEST_F(WeaponParts, EveryLauncherProjectileMissileEffectReactorAndSoundInvokerIsWornByAWeapon) {
    const std::vector<const Engine::TypeInfo*> kinds{
        &Engine::TypeOf<Toolkit::ProjectileLauncher>(),
        &Engine::TypeOf<Toolkit::NonTypedProjectile>(),
        &Engine::TypeOf<Toolkit::ProjectileHitReactor<Toolkit::AttackReceiver>>(),
        &Engine::TypeOf<Toolkit::ProjectileStopReactor<Engine::Transform>>(),
        &Engine::TypeOf<SoundInvoker>(),
        &Engine::TypeOf<MissilesLauncher>(),
        &Engine::TypeOf<Missile>(),
        &Engine::TypeOf<ShellMissile>(),
        &Engine::TypeOf<AoeEffect>(),
    };
    // Its stop raises a not-implemented error, so a weapon wearing it would never dispose of a projectile.
    const Engine::TypeInfo* unfinished = &Engine::TypeOf<Toolkit::ExplodingStopReactor>();

    const std::set<const Engine::TypeInfo*> used = UsedByWeapons();
    std::vector<std::string> unused;
    int parts = 0;
    for (const Engine::TypeInfo* type : registry.GetTypes()) {
        bool part = false;
        for (const Engine::TypeInfo* kind : kinds) {
            part = part || type->IsA(*kind);
        }
        if (!part || type == unfinished) {
            continue;
        }
        ++parts;
        if (!used.contains(type)) {
            unused.emplace_back(type->GetName());
        }
    }
    EXPECT_GE(parts, 20) << "the registry lost the weapon parts this check walks over";
    EXPECT_EQ(unused, std::vector<std::string>()) << "no weapon template wears these";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
