#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/render/renderer.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/player_world.h"

namespace Kestrova::Vortane::Game {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = VORTANE_CONTENT_SOURCE;

/// The ids of the weapon templates, `PW_<Name>`, but the bare hands, which show nothing of their own.
std::vector<std::string> ShownWeapons() {
    std::vector<std::string> ids;
    for (const auto& entry : fs::directory_iterator(kContent / "Weapons")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && name.starts_with("PW_") && name != "PW_Unarmed") {
            ids.push_back(name);
        }
    }
    std::ranges::sort(ids);
    return ids;
}

/// The member of `node` named `key` whose own `field` is `value`, among the objects of its array `key`.
const Engine::Json* Named(const Engine::Json* node, std::string_view key, std::string_view field,
                          std::string_view value) {
    const Engine::Json* list = node != nullptr ? node->Find(key) : nullptr;
    if (list == nullptr || !list->IsArray()) {
        return nullptr;
    }
    for (const Engine::Json& item : list->GetItems()) {
        const Engine::Json* own = item.IsObject() ? item.Find(field) : nullptr;
        if (own != nullptr && own->IsString() && own->GetString() == value) {
            return &item;
        }
    }
    return nullptr;
}

std::string Text(const Engine::Json* node, std::string_view key) {
    const Engine::Json* member = node != nullptr ? node->Find(key) : nullptr;
    return member != nullptr && member->IsString() ? member->GetString() : std::string();
}

TEST(WeaponButtons, EveryWeaponHasItsOwnButtonOverAnIconNoOtherButtonShows) {
    std::map<std::string, std::string> iconOwners;
    for (const std::string& weaponId : ShownWeapons()) {
        const std::string name = weaponId.substr(3);
        const fs::path file = kContent / "UI/Parts/Hud" / ("ActionButton" + name + ".json");
        ASSERT_TRUE(fs::is_regular_file(file)) << weaponId << " has no button " << file.filename();
        const Engine::Json button = Engine::ParseJson(Engine::ReadFile(file), file.string());
        EXPECT_EQ(Text(Named(&button, "components", "type", "ActionButton"), "weaponId"), weaponId) << file;

        const Engine::Json* icon = Named(Named(Named(&button, "children", "name", "Face"), "children", "name", "Icon"),
                                         "components", "type", "Image");
        const std::string sprite = Text(icon, "sprite");
        ASSERT_FALSE(sprite.empty()) << file << " sets no icon of its own";
        const auto [owner, added] = iconOwners.emplace(sprite, weaponId);
        EXPECT_TRUE(added) << weaponId << " shows the icon of " << owner->second << ": " << sprite;
    }
}

/// Every weapon put on the level player in turn, to see what its hands show.
class WeaponLooks : public ::testing::Test {
protected:
    using Look = std::vector<std::pair<const void*, std::vector<const void*>>>;

    /// Each mesh drawn under the hands, with its materials: the hands themselves and whatever they hold.
    Look HandsLook() const {
        Look look;
        for (Engine::Renderer* drawn :
             player->GetHandsView().GetObject().GetComponentsInChildren<Engine::Renderer>(false)) {
            if (!drawn->IsEnabled() || !drawn->GetSharedMesh()) {
                continue;
            }
            std::vector<const void*> materials;
            for (const auto& material : drawn->GetMaterials()) {
                materials.push_back(material.get());
            }
            look.emplace_back(drawn->GetSharedMesh().get(), std::move(materials));
        }
        std::ranges::sort(look);
        return look;
    }
    Look Wear(const std::string& weaponId) {
        EXPECT_TRUE(world.RunUntil(player->GetWeaponSelector().SelectWeapon(weaponId))) << weaponId;
        world.Frames(90);
        return HandsLook();
    }

    Testing::ContentCopy content;
    Testing::PlayerWorld world{content};
    PlayerCharacterView* player = nullptr;
};

TEST_F(WeaponLooks, NoTwoWeaponsShowTheSameHands) {
    player = &world.BuildLevelPlayer("PW_Fire");
    ASSERT_TRUE(world.RunUntil(player->GetWeaponSelector().Init()));
    std::vector<std::pair<std::string, Look>> seen;
    for (const std::string& weaponId : ShownWeapons()) {
        if (weaponId == "PW_Meteor") {
            continue;  // It casts and hands the earlier weapon back, so its look never stays on.
        }
        const Look look = Wear(weaponId);
        for (const auto& [other, shown] : seen) {
            EXPECT_NE(look, shown) << weaponId << " shows the same hands as " << other;
        }
        seen.emplace_back(weaponId, look);
    }
    // Put on again, a weapon shows what it showed the first time, so the looks above are told apart by what they
    // are and not by the moment they were made.
    EXPECT_EQ(Wear("PW_Fire"), std::ranges::find(seen, "PW_Fire", &std::pair<std::string, Look>::first)->second);
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
