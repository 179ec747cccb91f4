#pragma once

#include <string>
#include <vector>

namespace Engine {
class Content;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// How many levels of the order, from the first, bring their enemy kinds and objects one at a time.
inline constexpr int introducingLevels = 15;

/// The rule of the campaign's first levels that the data alone can tell, each broken one as "file: field: reason":
/// from the second level of the order (tutorial levels first) to level `introducingLevels`, each level's area brings
/// at most one enemy kind or object that no earlier level's area has shown. An enemy kind is a placeholder's
/// `enemyType`; an object is a template of "World/Objects", of the kind of the object that it extends, if any (a
/// hanging weight is a weight), and every collectable ability of "Pickables/Abilities" is one kind of object. The first
/// level meets what it shows. Levels and areas that do not load are reported by the load of every file and passed over
/// here.
std::vector<std::string> ListCampaignFaults(Engine::Content& content);

}  // namespace Kestrova::Vortane::Game
