/*
 * Finds effect states that can never play, and weapon entries whose state keys resolve to no
 * template with an effect state. ListEffectStateFaults gathers the starters of the character
 * templates and their hit tables, then marks ids in Reach from three sources: weapon entries whose
 * attacks a table picks, the default states of the machines, and the rows of the tables. Reach
 * spreads each mark through the JSON text of the marked state's templates. All marks must be in
 * before the last loop asks Contains, because a state counts as unreachable simply by being absent
 * from the set.
 */
#include "game/enemies/effects/effect_state_rules.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "engine/assets/content.h"
#include "engine/assets/content_index.h"
#include "engine/assets/template.h"
#include "engine/core/enum_names.h"
#include "engine/core/errors.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"
#include "toolkit/damage/attack.h"

namespace Kestrova::Vortane::Game {
namespace {

constexpr const char* charactersFolder = "Characters";

// Turns an Engine::Error into null, so that one template that fails to load does not end the whole
// check; callers treat null like a template without the component they look for.
std::shared_ptr<const Engine::TemplateAsset> TryLoad(Engine::Content& content, const std::string& path) {
    try {
        return content.LoadTemplate(path);
    } catch (const Engine::Error&) {  // NOLINT(bugprone-empty-catch): a settings asset, or reported already
        return nullptr;
    }
}

/// The effect states of the content and what reaches them, by id.
class Reach {
public:
    // Only a state on the root object counts as the template's state. Several templates may share
    // one id, so an id maps to a list of paths while a path maps to one id.
    Reach(Engine::Content& content, const Engine::ContentIndex& index) : content(content), index(index) {
        for (const std::string& path : content.ListFiles(charactersFolder, ".json")) {
            const std::shared_ptr<const Engine::TemplateAsset> found = TryLoad(content, path);
            if (const auto* state = found ? found->GetRoot().GetComponent<EntityEffectsState>() : nullptr) {
                templatesOf[state->GetStateId()].push_back(path);
                idOf[path] = state->GetStateId();
            }
        }
    }

    /// The id of the state template that a key names, or none.
    const std::string* FindStateId(std::string_view key) {
        const std::string* path = index.FindPath(key);
        if (path == nullptr) {
            return nullptr;
        }
        // Paths met in the folder scan or by an earlier lookup are answered from the map, without
        // loading the template again.
        if (const auto known = idOf.find(*path); known != idOf.end()) {
            return &known->second;
        }
        // A template outside the scanned folder is loaded on first demand and entered in both
        // maps, so that a later Add of its id also follows its file.
        const std::shared_ptr<const Engine::TemplateAsset> found = TryLoad(content, *path);
        if (const auto* state = found ? found->GetRoot().GetComponent<EntityEffectsState>() : nullptr) {
            templatesOf[state->GetStateId()].push_back(*path);
            // The returned pointer stays good while the map grows, since std::map does not move
            // its elements on insertion.
            return &(idOf[*path] = state->GetStateId());
        }
        return nullptr;
    }

    /// Marks the id reached, and with it every state that its templates hand over to.
    void Add(const std::string& id) {
        // The id is marked before its templates are followed, which ends cycles: if "a" names "b"
        // and "b" names "a", the second Add of "a" finds it present and returns. An id without a
        // known template is still marked, but leads nowhere.
        if (!reached.insert(id).second) {
            return;
        }
        const auto templates = templatesOf.find(id);
        if (templates == templatesOf.end()) {
            return;
        }
        // Iterates over a copy: Follow can come back to FindStateId, which may append to this same
        // list and invalidate its iterators.
        for (const std::string& path : std::vector<std::string>(templates->second)) {
            Follow(path);
        }
    }

    bool Contains(const std::string& id) const { return reached.contains(id); }

private:
    /// The states that a template's fields name, also through its bases; its bases themselves are not reached.
    void Follow(const std::string& path) {
        // Kept apart from the reached ids because a base is read without being reached. It also
        // means that a base shared by several templates is read once, and that a loop of bases
        // ends.
        if (!followed.insert(path).second) {
            return;
        }
        const std::optional<std::string> text = content.LoadText(path);
        if (!text) {
            return;
        }
        Visit(Engine::ParseJson(*text, path + ".json"), false);
    }

    // Walks the whole tree without knowing the fields: a string anywhere counts as a hand-over if
    // it resolves to a template with an effect state. The isBase flag covers only a string that is
    // the direct value of "extends"; elements of an array are visited with it off.
    void Visit(const Engine::Json& json, bool isBase) {
        if (json.IsString()) {
            if (isBase) {
                // What the base names is inherited, so its file is followed, but its own id is not
                // added: extending a state does not make that state play.
                if (const std::string* base = index.FindPath(json.GetString())) {
                    Follow(*base);
                }
            } else if (const std::string* id = FindStateId(json.GetString())) {
                Add(std::string(*id));
            }
        } else if (json.IsArray()) {
            for (const Engine::Json& item : json.GetItems()) {
                Visit(item, false);
            }
        } else if (json.IsObject()) {
            for (const auto& [key, value] : json.GetMembers()) {
                Visit(value, key == "extends");
            }
        }
    }

    Engine::Content& content;
    const Engine::ContentIndex& index;
    // State id to template paths, and below it path to state id. The two are filled together, so
    // every path in idOf is also listed in templatesOf under its id.
    std::map<std::string, std::vector<std::string>, std::less<>> templatesOf;
    std::map<std::string, std::string, std::less<>> idOf;
    std::set<std::string, std::less<>> reached;
    std::set<std::string, std::less<>> followed;
};

/// The kinds of every attack that a weapon sets up: in its own template and in the weapon files that it names (its
/// missiles, blasts and slashes).
class WeaponAttacks {
public:
    WeaponAttacks(Engine::Content& content, const Engine::ContentIndex& index) : content(content), index(index) {}

    // The followed set is new for each call, so a missile file shared by two weapons gives its
    // attacks to both. A weapon id that the index does not know yields no attacks, and then no
    // table can pick its states.
    std::vector<Toolkit::InitialAttack> Of(std::string_view weaponId) {
        std::vector<Toolkit::InitialAttack> attacks;
        std::set<std::string, std::less<>> followed;
        if (const std::string* path = index.FindPath(weaponId)) {
            Follow(*path, followed, attacks);
        }
        return attacks;
    }

private:
    static constexpr std::string_view weaponsFolder = "Weapons/";

    void Follow(const std::string& path, std::set<std::string, std::less<>>& followed,
                std::vector<Toolkit::InitialAttack>& attacks) {
        // Strings that resolve outside the weapons folder are ignored, so a weapon that names some
        // other asset does not take in the attacks set up there. The set stops files that name
        // each other.
        if (!path.starts_with(weaponsFolder) || !followed.insert(path).second) {
            return;
        }
        const std::optional<std::string> text = content.LoadText(path);
        if (!text) {
            return;
        }
        try {
            Visit(Engine::ParseJson(*text, path + ".json"), followed, attacks);
        } catch (const Engine::Error&) {  // NOLINT(bugprone-empty-catch): a file that does not load is reported already
        }
    }

    void Visit(const Engine::Json& json, std::set<std::string, std::less<>>& followed,
               std::vector<Toolkit::InitialAttack>& attacks) {
        if (json.IsString()) {
            if (const std::string* path = index.FindPath(json.GetString())) {
                Follow(*path, followed, attacks);
            }
        } else if (json.IsArray()) {
            for (const Engine::Json& item : json.GetItems()) {
                Visit(item, followed, attacks);
            }
        } else if (json.IsObject()) {
            for (const auto& [key, value] : json.GetMembers()) {
                if (key == "initialAttackModifiers" && value.IsArray()) {
                    // The attack is added before its kinds are read, so an empty list still counts
                    // as an attack without types, which a row may accept. Entries that are not
                    // strings or name no modifier are left out, and the attack keeps the rest.
                    Toolkit::InitialAttack& attack = attacks.emplace_back();
                    for (const Engine::Json& kind : value.GetItems()) {
                        const auto type = kind.IsString()
                                              ? Engine::EnumFromName<Toolkit::AttackModifierType>(kind.GetString())
                                              : std::nullopt;
                        if (type) {
                            attack.types.push_back(*type);
                        }
                    }
                } else {
                    Visit(value, followed, attacks);
                }
            }
        }
    }

    Engine::Content& content;
    const Engine::ContentIndex& index;
};

/// The hit tables of the enemies, lethal or not.
using Tables = std::vector<const std::vector<AttackMapping>*>;

/// Whether some table picks `id` for one of the attacks: its last row valid for it, as a hit chooses.
bool SomeTablePicks(const Tables& tables, const std::vector<Toolkit::InitialAttack>& attacks, std::string_view id) {
    return std::ranges::any_of(tables, [&](const std::vector<AttackMapping>* table) {
        return std::ranges::any_of(attacks, [&](const Toolkit::InitialAttack& attack) {
            std::string picked;
            // Being valid is not enough, the row must also win. If rows picking "x" and then "y"
            // are both valid for an attack, the search gives "y", so that attack does not count
            // for "x".
            return EnemyEffectMachineSettings::SearchForMappingWithin(*table, attack, picked) && picked == id;
        });
    });
}

/// An enemy template and the starters in it; those that carry the starter on their root come first, so that a
/// state is reported where its list is written rather than where an enemy takes it over.
struct Carrier {
    // The starters are plain pointers to components in this template's tree, so the asset has to
    // be held for as long as they are used.
    std::shared_ptr<const Engine::TemplateAsset> asset;
    std::vector<EnemyEffectsStarter*> starters;
    bool onRoot = false;
};

}  // namespace

// Hands out a plain pointer that owns nothing. Assets of other types fail the cast and are passed
// over.
const WeaponStatesSettings* FindWeaponStates(Engine::Content& content) {
    for (const std::shared_ptr<const Engine::Asset>& asset : content.LoadAllAssets("Settings")) {
        if (const auto* settings = dynamic_cast<const WeaponStatesSettings*>(asset.get())) {
            return settings;
        }
    }
    return nullptr;
}

std::vector<std::string> ListEffectStateFaults(Engine::Content& content) {
    std::vector<std::string> faults;
    const Engine::ContentIndex index = Engine::ContentIndex::Read(content.GetRoot());
    Reach reach(content, index);

    // The files come sorted, and the carriers on their roots go first.
    std::vector<Carrier> carriers;
    for (const std::string& path : content.ListFiles(charactersFolder, ".json")) {
        Carrier carrier{.asset = TryLoad(content, path)};
        if (carrier.asset) {
            carrier.starters = carrier.asset->GetRoot().GetComponentsInChildren<EnemyEffectsStarter>(true);
            carrier.onRoot = carrier.asset->GetRoot().GetComponent<EnemyEffectsStarter>() != nullptr;
        }
        // Templates that did not load have no starters either, so they drop out here and the later
        // loops need not test the asset.
        if (!carrier.starters.empty()) {
            carriers.push_back(std::move(carrier));
        }
    }
    std::ranges::partition(carriers, &Carrier::onRoot);
    // A weapon's states play only on its own hits, and only when a row picks the id that they are given: the
    // weapon's hits must carry what that row asks for.
    Tables lethalTables;
    Tables nonLethalTables;
    for (const Carrier& carrier : carriers) {
        for (const EnemyEffectsStarter* starter : carrier.starters) {
            // The tables are pointed to, not copied, and a starter without settings adds none.
            if (starter->settings != nullptr) {
                lethalTables.push_back(&starter->settings->lethalAttackToEffectMapping);
                nonLethalTables.push_back(&starter->settings->nonLethalAttackToEffectMapping);
            }
        }
    }
    if (const WeaponStatesSettings* states = FindWeaponStates(content)) {
        WeaponAttacks weaponAttacks(content, index);
        for (std::size_t i = 0; i < states->states.size(); ++i) {
            const WeaponStates& entry = states->states[i];
            const std::vector<Toolkit::InitialAttack> attacks = weaponAttacks.Of(entry.weapon);
            // Two different ids are at work here: `given` is the id that a table row has to pick,
            // while the id marked as reached is the one stored in the template that `key` names.
            const auto reachThrough = [&](const char* field, const std::string& key, const Tables& tables,
                                          std::string_view given) {
                const std::string* id = reach.FindStateId(key);
                if (id == nullptr) {
                    faults.push_back(
                        Engine::Format("{0}.json: states[{1}].{2}: \"{3}\" names no template with an "
                                       "effect state, so the deaths of {4} cannot load.",
                                       states->GetPath(), i, field, key, entry.weapon));
                } else if (SomeTablePicks(tables, attacks, given)) {
                    // A state that resolves but that no table picks is no fault at this point. It
                    // merely stays unmarked, and is reported below if a starter lists it.
                    reach.Add(std::string(*id));
                }
            };
            reachThrough("deathState", entry.deathState, lethalTables, IEffectStateFactory::weaponDeathStateId);
            // The hit state is optional, so an entry that leaves it empty is passed over, while
            // the death state is looked up for every entry.
            if (!entry.state.empty()) {
                reachThrough("state", entry.state, nonLethalTables, IEffectStateFactory::weaponStateId);
            }
        }
    }

    for (const Carrier& carrier : carriers) {
        for (const EnemyEffectsStarter* starter : carrier.starters) {
            if (const EffectsMachine* machine = starter->effectsMachine.Get();
                machine != nullptr && machine->defaultState.Get() != nullptr) {
                // The default state needs no row, because the machine enters it in Init and
                // returns to it by itself.
                reach.Add(machine->defaultState->GetStateId());
            }
            if (starter->settings != nullptr) {
                for (const auto* table : {&starter->settings->nonLethalAttackToEffectMapping,
                                          &starter->settings->lethalAttackToEffectMapping}) {
                    for (const AttackMapping& row : *table) {
                        // Rows are taken at their word: each id in a table is marked without
                        // testing whether an attack could pick it, unlike the weapon entries
                        // above.
                        reach.Add(row.Mapping());
                    }
                }
            }
        }
    }
    std::set<std::string, std::less<>> reported;
    for (const Carrier& carrier : carriers) {
        for (const EnemyEffectsStarter* starter : carrier.starters) {
            for (std::size_t i = 0; i < starter->availableEffects.size(); ++i) {
                const EntityEffectsState* state = starter->availableEffects[i].Get();
                // Reached ids are shared by all enemies, so a row of one enemy's table also clears
                // the same id in another's list. The insert stands last so that only unreached
                // states enter the set, and a state listed by five enemies gives one fault, at the
                // first carrier.
                if (state == nullptr || reach.Contains(state->GetStateId()) ||
                    !reported.insert(state->GetStateId()).second) {
                    continue;
                }
                faults.push_back(Engine::Format(
                    "{0}.json: {1}: availableEffects[{2}]: the state \"{3}\" is picked by no row of {4}.json, handed "
                    "over to by no state and named by no weapon in WeaponStatesSettings whose hits pick its states, so "
                    "it never plays.",
                    carrier.asset->GetPath(), starter->GetObject().GetPath(), i, state->GetStateId(),
                    starter->settings != nullptr ? starter->settings->GetPath() : std::string("its missing settings")));
            }
        }
    }
    return faults;
}

}  // namespace Kestrova::Vortane::Game
