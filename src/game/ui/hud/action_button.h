#pragma once

#include <string>

#include "engine/async/event.h"
#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class VortaneSounds;
struct WeaponCooldownUpdated;
struct WeaponSelected;

/// Tells of an action that the player used, by its id.
class IActionNotifier {
public:
    virtual ~IActionNotifier() = default;

    Engine::Event<const std::string&> OnActionInvoked;
};

/// The round button of one weapon that the player can pick during a level: it selects the weapon, shows whether it
/// is the selected one, and fills with the weapon's remaining cooldown, during which it cannot be pressed.
class ActionButton final : public Engine::Component, public IActionNotifier {
public:
    /// The largest remaining cooldown at which the button can be pressed again.
    static constexpr float readyCooldown = 0.01F;

    static void Describe(Engine::TypeBuilder<ActionButton>& type);

    const std::string& WeaponId() const { return weaponId; }

    /// Bound to the button's click: selects the weapon, tells of the action, then plays the click sound.
    void OnAttackClicked();

    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Injected<VortaneSounds> Sounds;

    std::string weaponId;
    Engine::Color selectedColor = Engine::Color::White();
    Engine::Color nonSelectedColor = Engine::Color::White();
    /// A filled image: 1 is a whole cooldown to go, 0 none.
    Engine::Ref<Engine::Image> cooldownImage;
    /// Its object's image takes the two colours.
    Engine::Ref<Engine::Button> button;
    /// Shown only while the weapon is the selected one.
    Engine::Ref<Engine::Image> outlineImage;
    std::string onButtonClickedSounds = "None";

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnWeaponSelected(const WeaponSelected& signal);
    void OnCooldownUpdated(const WeaponCooldownUpdated& signal);
    void ApplySelection(const std::string& selectedId);
};

/// Reports every action of the notifier on its own object to the analytics as `ActionUsed`.
class ActionUsageRouter final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ActionUsageRouter>& type) { type.Inject(&ActionUsageRouter::SignalBus); }

    Engine::Injected<Engine::SignalBus> SignalBus;

protected:
    void Created() override;
    void Destroyed() override;

private:
    void OnActionInvoked(const std::string& actionId);

    IActionNotifier* targetNotifier = nullptr;
};

}  // namespace Kestrova::Vortane::Game
