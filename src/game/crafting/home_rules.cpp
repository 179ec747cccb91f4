/*
 * Cross-checks the home scene, the configuration files and the weapon assets, and returns the
 * disagreements as lines of text. ListHomeFaults builds the scene, gathers its desks, benches and
 * planets, works out which crystals the wallet and the level drops give, and holds the desk, the
 * receipts and the rewards against that set. ListObtainableCrystals fills the shared faults list
 * and the ownedFrom map by reference. The handedOut set collects weapon ids from receipts and
 * rewards, so the closing sweep over the weapon folder has to run after both.
 */
#include "game/crafting/home_rules.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/assets/content.h"
#include "engine/assets/content_index.h"
#include "engine/assets/template.h"
#include "engine/core/errors.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/crafting/craft_bench.h"
#include "game/crafting/crafting_desk.h"
#include "game/crafting/crafting_planets.h"
#include "game/crafting/crafting_scene.h"
#include "game/crafting/weapon_crafting.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/enemies/effects/effect_state_rules.h"
#include "game/levels/pickables/pickable_items.h"
#include "game/meta/currencies.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/ui/windows/result_elements.h"

namespace Kestrova::Vortane::Game {
namespace {

// Only the messages use this path. ListHomeFaults looks for the scene as "Scenes/Crafting" and
// reads it as "Crafting", so a renamed scene means changing all three spellings.
constexpr const char* homeFile = "Scenes/Crafting.json";
// A catalogue key, not a path: LoadKey resolves it through the content index. When it resolves to
// nothing, the rewards are left out of the checks.
constexpr const char* rewardWindow = "UI/WeaponRewardWindow";

template <class T>
std::vector<T*> FindAll(const std::vector<std::unique_ptr<Engine::Object>>& roots) {
    // The pointers are borrowed from the roots, which own the objects, so the result must not
    // outlive them. Matches come root by root, in the order of the roots.
    std::vector<T*> found;
    for (const std::unique_ptr<Engine::Object>& root : roots) {
        for (T* each : root->GetComponentsInChildren<T>(true)) {
            found.push_back(each);
        }
    }
    return found;
}

/// Whether some receipt takes only crystals of the set (an empty place counts as owned).
bool CanCraftFrom(const std::set<std::string>& owned, const WeaponCraftingSettings& settings) {
    // With the owned set {"", a}, a receipt of a alone passes and one of a and b does not. An
    // empty list of receipts gives false.
    return std::ranges::any_of(settings.receipts, [&owned](const WeaponCraftingReceipt& receipt) {
        return owned.contains(receipt.firstRequiredId) &&
               (receipt.secondRequiredId.empty() || owned.contains(receipt.secondRequiredId));
    });
}

/// The template that a catalogue key names, or null when none does or it does not load (its fault is reported by
/// the load of every file).
std::shared_ptr<const Engine::TemplateAsset> LoadKey(Engine::Content& content, const Engine::ContentIndex& index,
                                                     std::string_view key) {
    const std::string* path = index.FindPath(key);
    if (path == nullptr) {
        return nullptr;
    }
    // Only Engine::Error becomes null here; any other exception passes on to the caller.
    try {
        return content.LoadTemplate(*path);
    } catch (const Engine::Error&) {
        return nullptr;
    }
}

/// The parsed JSON of a configuration text, or null when the content lacks it.
Engine::Json ReadConfig(Engine::Content& content, std::string_view key) {
    // The content is asked for the path without its extension; ".json" is added only to the name
    // given to the parser.
    const std::string path = Engine::Format("Configs/{0}", key);
    const std::optional<std::string> text = content.LoadText(path);
    // A missing file yields a default value, which callers probe with IsObject or IsArray before
    // reading, so it acts like a file with no entries. Text that is present but fails to parse is
    // not turned into that value here.
    return text ? Engine::ParseJson(*text, path + ".json") : Engine::Json();
}

/// The currencies that the starting wallet owns, and the empty id of a free bench place.
std::set<std::string> ReadStartingWallet(Engine::Content& content) {
    // The empty id is put in so that a receipt with a free second place passes a plain
    // owned.contains test, with no special case at each use.
    std::set<std::string> owned{""};
    const Engine::Json defaults = ReadConfig(content, "wallet_defaults");
    if (defaults["currencies"].IsObject()) {
        for (const auto& [currency, amount] : defaults["currencies"].GetMembers()) {
            // Amounts of {a: 3, b: 0} leave only a as owned: zero, negative and non-numeric
            // amounts do not count.
            if (amount.IsNumber() && amount.GetNumber() > 0.0) {
                owned.insert(currency);
            }
        }
    }
    return owned;
}

/// The crystals that a player can own: those of the starting wallet and those that a level of the order drops, each
/// with the number of the first level at which home offers it (the level after the one that drops it). Entries that
/// drop nothing are faults.
std::set<std::string> ListObtainableCrystals(Engine::Content& content, const Engine::ContentIndex& index,
                                             const std::set<std::string>& starting, std::vector<std::string>& faults,
                                             std::map<std::string, int>& ownedFrom) {
    std::set<std::string> owned = starting;
    // Drops give level 2 at the earliest, so a crystal of the wallet keeps its 1 when the minimum
    // is taken below.
    for (const std::string& crystal : starting) {
        ownedFrom[crystal] = 1;
    }
    // Level id to its number in play order, counted from 1 across both lists, with the tutorial
    // levels first.
    std::map<std::string, int> levels;
    const Engine::Json order = ReadConfig(content, "levels_order");
    for (const char* list : {"TutorialLevelsOrder", "MainLevelsOrder"}) {
        if (order[list].IsArray()) {
            for (const Engine::Json& level : order[list].GetItems()) {
                if (level.IsString()) {
                    // The number is computed from the size before the insertion, and a repeated id
                    // keeps its first number without using up a new one. Tutorial T1, T2 followed
                    // by main M1, T2, M2 gives T1=1, T2=2, M1=3, M2=4.
                    levels.try_emplace(level.GetString(), static_cast<int>(levels.size()) + 1);
                }
            }
        }
    }
    const Engine::Json pickables = ReadConfig(content, "crystal_pickables");
    // Without a list of drops only the wallet's crystals count. No entry is reported here;
    // ListHomeFaults then reports the crystals that the wallet lacks.
    if (!pickables.IsArray()) {
        return owned;
    }
    for (std::size_t i = 0; i < pickables.Size(); ++i) {
        const Engine::Json& entry = pickables[i];
        // A missing or non-string id becomes an empty string, so the entry goes through the same
        // checks as an unknown id.
        const std::string level = entry["LevelId"].IsString() ? entry["LevelId"].GetString() : "";
        const std::string crystal = entry["CrystalId"].IsString() ? entry["CrystalId"].GetString() : "";
        // Skipping the entry here also guarantees that levels.at below finds its level and cannot
        // throw.
        if (!levels.contains(level)) {
            faults.push_back(Engine::Format(
                "Configs/crystal_pickables.json: [{0}].LevelId: \"{1}\" is in neither list of levels_order, so {2} "
                "never drops there.",
                i, level, crystal));
            continue;
        }
        const std::shared_ptr<const Engine::TemplateAsset> drop = LoadKey(content, index, crystal);
        const PickableCurrency* item = drop ? drop->GetRoot().GetComponent<PickableCurrency>() : nullptr;
        // A template under the right key is not enough: its component has to carry the same
        // crystal, or the entry does not count as a source of it.
        if (item == nullptr || item->itemId != crystal) {
            faults.push_back(
                Engine::Format("Configs/crystal_pickables.json: [{0}].CrystalId: \"{1}\" names no drop template whose "
                               "PickableCurrency carries that crystal.",
                               i, crystal));
            continue;
        }
        owned.insert(crystal);
        // A crystal dropped on level 3 is first offered at home on level 4.
        const int from = levels.at(level) + 1;
        // Entries need not follow the order of levels. If a crystal drops on level 5 in one entry
        // and on level 3 in a later one, 6 is stored first and then lowered to 4.
        if (const auto [known, added] = ownedFrom.try_emplace(crystal, from); !added) {
            known->second = std::min(known->second, from);
        }
    }
    return owned;
}

/// Why a weapon that a receipt or a reward hands out cannot be played with, or empty when it can: it needs a
/// template of its id, an entry in the weapon states for its deaths, and an attack on a tap.
std::string CheckHandedOutWeapon(Engine::Content& content, const Engine::ContentIndex& index,
                                 const WeaponStatesSettings* states, const std::string& weaponId) {
    // The checks stop at the first failure, so a weapon gets one reason at a time: template and id
    // first, then states, then the attack.
    const std::shared_ptr<const Engine::TemplateAsset> found = LoadKey(content, index, weaponId);
    const PlayerWeapon* weapon = found ? found->GetRoot().GetComponent<PlayerWeapon>() : nullptr;
    if (weapon == nullptr || weapon->GetId() != weaponId) {
        return Engine::Format("\"{0}\" names no weapon template whose PlayerWeapon has that id.", weaponId);
    }
    // Without any weapon states, every weapon that passed the template check fails here.
    if (states == nullptr || std::ranges::none_of(states->states, [&weaponId](const WeaponStates& entry) {
            return entry.weapon == weaponId;
        })) {
        return Engine::Format("{0} has no entry in WeaponStatesSettings, so its deaths cannot load.", weaponId);
    }
    // The sweep at the end of ListHomeFaults selects weapons by the same condition. If the two
    // differed, a weapon could be demanded there and refused here.
    if (weapon->GetStackingType() != WeaponStackingType::Main || weapon->IsCompletable()) {
        return Engine::Format("{0} does not attack on a tap: only a main weapon that is not completable does.",
                              weaponId);
    }
    return {};
}

}  // namespace

// Faults are collected and not thrown, and a broken rule does not stop the later checks, so one
// call can report several independent problems. The order of the result follows the order of the
// checks.
std::vector<std::string> ListHomeFaults(Engine::Content& content) {
    std::vector<std::string> faults;
    // A game without a home scene has no home rules to break, so nothing is built or loaded for
    // it.
    if (!content.FindFile("Scenes/Crafting", ".json")) {
        return faults;
    }
    // These roots own every object that the desk, bench and planet pointers below refer to, so
    // they have to live until the end of the scene checks.
    const std::vector<std::unique_ptr<Engine::Object>> roots =
        content.BuildScene(content.ReadScene("Crafting"), Engine::World::Current());
    // The test for an empty list comes first because front() on an empty vector is undefined.
    if (roots.empty() || roots.front()->GetComponent<CraftingScene>() == nullptr) {
        faults.push_back(
            Engine::Format("{0}: roots[0]: home starts from a CraftingScene on its first root.", homeFile));
    }
    const std::vector<CraftingDeskController*> desks = FindAll<CraftingDeskController>(roots);
    const std::vector<CraftBench*> benches = FindAll<CraftBench>(roots);
    for (const CraftingPlanet* planet : FindAll<CraftingPlanet>(roots)) {
        // The count is tested first, so front() is reached only when there is exactly one desk.
        // With two desks every planet is reported, even one that refers to either of them.
        if (desks.size() != 1 || planet->craftingDesk.Get() != desks.front()) {
            faults.push_back(Engine::Format("{0}: {1}: craftingDesk: every planet refers to the one desk of home.",
                                            homeFile, planet->GetObject().GetPath()));
        }
    }
    for (const CraftingDeskController* desk : desks) {
        // The same rule one step further along: the count guards front(), and a wrong number of
        // benches is reported once for each desk.
        if (benches.size() != 1 || desk->craftBench.Get() != benches.front()) {
            faults.push_back(Engine::Format("{0}: {1}: craftBench: the desk refers to the one bench of home.", homeFile,
                                            desk->GetObject().GetPath()));
        }
    }

    const Engine::ContentIndex index = Engine::ContentIndex::Read(content.GetRoot());
    const std::set<std::string> starting = ReadStartingWallet(content);
    std::map<std::string, int> ownedFrom;
    const std::set<std::string> owned = ListObtainableCrystals(content, index, starting, faults, ownedFrom);
    // Filled only when there is exactly one desk. The crystal check below repeats that condition,
    // so a wrong number of desks does not also show up as a missing crystal for every id.
    std::set<std::string> onDesk;
    if (desks.size() == 1) {
        for (const Engine::Ref<CraftingCrystalView>& crystal : desks.front()->GetCraftingCrystals()) {
            const CraftingCrystalView* view = crystal.Get();
            if (view == nullptr) {
                continue;
            }
            onDesk.insert(view->CrystalId);
            // A crystal that lies on a planet shows only there: the planet opens no later than the crystal is owned.
            const auto* planet = view->GetObject().GetComponentInParent<CraftingPlanet>(true);
            // A crystal that has no entry in ownedFrom has no level to compare with and is passed
            // over. Owned from level 5, a crystal passes on a planet with UnlockLevel 5 and is a
            // fault on one with 6.
            const auto from = ownedFrom.find(view->CrystalId);
            if (planet != nullptr && from != ownedFrom.end() && planet->UnlockLevel > from->second) {
                faults.push_back(Engine::Format(
                    "{0}: {1}: UnlockLevel: {2} locks away {3}, which a player owns from level {4}.", homeFile,
                    planet->GetObject().GetPath(), planet->UnlockLevel, view->CrystalId, from->second));
            }
        }
    }
    const WeaponCraftingSettings* receipts = nullptr;
    for (const std::shared_ptr<const Engine::Asset>& asset : content.LoadAllAssets(WeaponCraftingSettings::Folder)) {
        // The folder holds other assets too. Each failed cast sets the pointer back to null, so
        // after the loop it is either the first settings asset found or null.
        receipts = dynamic_cast<const WeaponCraftingSettings*>(asset.get());
        if (receipts != nullptr) {
            break;
        }
    }
    const std::string receiptsFile = receipts != nullptr ? receipts->GetPath() + ".json" : "Weapons";
    // May hold the empty id of a free second place, which does no harm because the set is only
    // asked about the ids of CrystalIds.
    std::set<std::string> components;
    if (receipts != nullptr) {
        for (const WeaponCraftingReceipt& receipt : receipts->receipts) {
            components.insert(receipt.firstRequiredId);
            components.insert(receipt.secondRequiredId);
        }
    }
    // The three checks are independent, so one crystal can produce up to three faults. When there
    // are no receipts at all, each crystal is also reported as taken by none.
    for (const std::string_view id : CrystalIds()) {
        const std::string crystal(id);
        if (!owned.contains(crystal)) {
            faults.push_back(Engine::Format(
                "Configs/crystal_pickables.json: {0}: no level of the order drops this crystal and the starting "
                "wallet lacks it.",
                crystal));
        }
        if (desks.size() == 1 && !onDesk.contains(crystal)) {
            faults.push_back(Engine::Format("{0}: {1}: craftingCrystals: the desk has no crystal {2}.", homeFile,
                                            desks.front()->GetObject().GetPath(), crystal));
        }
        if (!components.contains(crystal)) {
            faults.push_back(Engine::Format("{0}: receipts: no receipt takes {1}.", receiptsFile, crystal));
        }
    }

    const WeaponStatesSettings* states = FindWeaponStates(content);
    std::set<std::string> handedOut;
    if (receipts == nullptr) {
        faults.emplace_back("Weapons: there is no WeaponCraftingSettings, so nothing can be crafted.");
    } else {
        // Tested against the starting wallet and not against all obtainable crystals: with a in
        // the wallet and b only dropped, a lone receipt of a and b passes the check below but
        // fails this one.
        if (!CanCraftFrom(starting, *receipts)) {
            faults.push_back(Engine::Format(
                "Configs/wallet_defaults.json: currencies: the starting wallet owns no crystal that a receipt of "
                "{0} crafts from.",
                receipts->GetPath()));
        }
        for (std::size_t i = 0; i < receipts->receipts.size(); ++i) {
            const WeaponCraftingReceipt& receipt = receipts->receipts[i];
            // Recorded before the checks, so a weapon whose receipt is faulty still counts as
            // handed out and is not reported again by the last sweep.
            handedOut.insert(receipt.resultId);
            // A free second place passes because owned contains the empty id. When both crystals
            // are missing, the message names only the first.
            if (!owned.contains(receipt.firstRequiredId) || !owned.contains(receipt.secondRequiredId)) {
                faults.push_back(Engine::Format(
                    "{0}: receipts[{1}]: a player never owns {2}, so {3} is never crafted here.", receiptsFile, i,
                    owned.contains(receipt.firstRequiredId) ? receipt.secondRequiredId : receipt.firstRequiredId,
                    receipt.resultId));
            }
            if (const std::string fault = CheckHandedOutWeapon(content, index, states, receipt.resultId);
                !fault.empty()) {
                faults.push_back(Engine::Format("{0}: receipts[{1}].resultId: {2}", receiptsFile, i, fault));
            }
        }
    }
    if (const std::shared_ptr<const Engine::TemplateAsset> window = LoadKey(content, index, rewardWindow)) {
        for (const RewardView* reward : window->GetRoot().GetComponentsInChildren<RewardView>(true)) {
            for (std::size_t i = 0; i < reward->PossibleRewardIds.size(); ++i) {
                const std::string& weaponId = reward->PossibleRewardIds[i];
                // As with receipts, the id is recorded whether or not the weapon passes.
                handedOut.insert(weaponId);
                if (const std::string fault = CheckHandedOutWeapon(content, index, states, weaponId); !fault.empty()) {
                    faults.push_back(Engine::Format("{0}.json: {1}: PossibleRewardIds[{2}]: {3}", window->GetPath(),
                                                    reward->GetObject().GetPath(), i, fault));
                }
            }
        }
    }
    // Every weapon that attacks on a tap is handed out by a receipt or a reward.
    for (const std::string& path : content.ListFiles(WeaponCraftingSettings::Folder, ".json")) {
        // Declared outside the try block so that a file that fails to load leaves it null and is
        // skipped. It also keeps the template alive while the weapon pointer is in use.
        std::shared_ptr<const Engine::TemplateAsset> found;
        try {
            found = content.LoadTemplate(path);
        } catch (const Engine::Error&) {  // NOLINT(bugprone-empty-catch): a settings asset, or reported already
        }
        const PlayerWeapon* weapon = found ? found->GetRoot().GetComponent<PlayerWeapon>() : nullptr;
        // Weapons that are completable or not of the main type are left out, since
        // CheckHandedOutWeapon would refuse them as a result or a reward.
        if (weapon != nullptr && weapon->GetStackingType() == WeaponStackingType::Main && !weapon->IsCompletable() &&
            !handedOut.contains(weapon->GetId())) {
            faults.push_back(
                Engine::Format("{0}.json: no receipt crafts {1} and no reward gives it.", path, weapon->GetId()));
        }
    }
    return faults;
}

}  // namespace Kestrova::Vortane::Game
