#include "game/enemies/effects/effect_state_rules.h"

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
#include "game/enemies/effects/effect_state_loading.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"

namespace Kestrova::Vortane::Game {
namespace {

constexpr const char* charactersFolder = "Characters";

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
        if (const auto known = idOf.find(*path); known != idOf.end()) {
            return &known->second;
        }
        const std::shared_ptr<const Engine::TemplateAsset> found = TryLoad(content, *path);
        if (const auto* state = found ? found->GetRoot().GetComponent<EntityEffectsState>() : nullptr) {
            templatesOf[state->GetStateId()].push_back(*path);
            return &(idOf[*path] = state->GetStateId());
        }
        return nullptr;
    }

    /// Marks the id reached, and with it every state that its templates hand over to.
    void Add(const std::string& id) {
        if (!reached.insert(id).second) {
            return;
        }
        const auto templates = templatesOf.find(id);
        if (templates == templatesOf.end()) {
            return;
        }
        for (const std::string& path : std::vector<std::string>(templates->second)) {
            Follow(path);
        }
    }

    bool Contains(const std::string& id) const { return reached.contains(id); }

private:
    /// The states that a template's fields name, also through its bases; its bases themselves are not reached.
    void Follow(const std::string& path) {
        if (!followed.insert(path).second) {
            return;
        }
        const std::optional<std::string> text = content.LoadText(path);
        if (!text) {
            return;
        }
        Visit(Engine::ParseJson(*text, path + ".json"), false);
    }

    void Visit(const Engine::Json& json, bool isBase) {
        if (json.IsString()) {
            if (isBase) {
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
    std::map<std::string, std::vector<std::string>, std::less<>> templatesOf;
    std::map<std::string, std::string, std::less<>> idOf;
    std::set<std::string, std::less<>> reached;
    std::set<std::string, std::less<>> followed;
};

/// An enemy template and the starters in it; those that carry the starter on their root come first, so that a
/// state is reported where its list is written rather than where an enemy takes it over.
struct Carrier {
    std::shared_ptr<const Engine::TemplateAsset> asset;
    std::vector<EnemyEffectsStarter*> starters;
    bool onRoot = false;
};

}  // namespace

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

    if (const WeaponStatesSettings* states = FindWeaponStates(content)) {
        for (std::size_t i = 0; i < states->states.size(); ++i) {
            const WeaponStates& entry = states->states[i];
            for (const auto& [field, key] : {std::pair<const char*, const std::string&>{"deathState", entry.deathState},
                                             std::pair<const char*, const std::string&>{"state", entry.state}}) {
                if (key.empty() && std::string_view(field) == "state") {
                    continue;
                }
                if (const std::string* id = reach.FindStateId(key)) {
                    reach.Add(std::string(*id));
                } else {
                    faults.push_back(
                        Engine::Format("{0}.json: states[{1}].{2}: \"{3}\" names no template with an "
                                       "effect state, so the deaths of {4} cannot load.",
                                       states->GetPath(), i, field, key, entry.weapon));
                }
            }
        }
    }

    // The files come sorted, and the carriers on their roots go first.
    std::vector<Carrier> carriers;
    for (const std::string& path : content.ListFiles(charactersFolder, ".json")) {
        Carrier carrier{.asset = TryLoad(content, path)};
        if (carrier.asset) {
            carrier.starters = carrier.asset->GetRoot().GetComponentsInChildren<EnemyEffectsStarter>(true);
            carrier.onRoot = carrier.asset->GetRoot().GetComponent<EnemyEffectsStarter>() != nullptr;
        }
        if (!carrier.starters.empty()) {
            carriers.push_back(std::move(carrier));
        }
    }
    std::ranges::partition(carriers, &Carrier::onRoot);
    for (const Carrier& carrier : carriers) {
        for (const EnemyEffectsStarter* starter : carrier.starters) {
            if (const EffectsMachine* machine = starter->effectsMachine.Get();
                machine != nullptr && machine->defaultState.Get() != nullptr) {
                reach.Add(machine->defaultState->GetStateId());
            }
            if (starter->settings != nullptr) {
                for (const auto* table : {&starter->settings->nonLethalAttackToEffectMapping,
                                          &starter->settings->lethalAttackToEffectMapping}) {
                    for (const AttackMapping& row : *table) {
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
                if (state == nullptr || reach.Contains(state->GetStateId()) ||
                    !reported.insert(state->GetStateId()).second) {
                    continue;
                }
                faults.push_back(Engine::Format(
                    "{0}.json: {1}: availableEffects[{2}]: the state \"{3}\" is picked by no row of {4}.json, handed "
                    "over to by no state and named by no weapon in WeaponStatesSettings, so it never plays.",
                    carrier.asset->GetPath(), starter->GetObject().GetPath(), i, state->GetStateId(),
                    starter->settings != nullptr ? starter->settings->GetPath() : std::string("its missing settings")));
            }
        }
    }
    return faults;
}

}  // namespace Kestrova::Vortane::Game
