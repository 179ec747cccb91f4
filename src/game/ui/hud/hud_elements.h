#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/curve.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "toolkit/progress/progress_bar.h"

namespace Kestrova::Vortane::Framework {
class Icons;
}  // namespace Kestrova::Vortane::Framework

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;
class ILevelProvider;
struct HandledDamageInfo;

/// The health bar over an enemy: hidden until the enemy goes for its target, following its health, and gone with
/// the whole controller when the enemy dies. Either part may be left empty, to be found on the enemy above or the
/// bar below.
class EnemyHealthbarController final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EnemyHealthbarController>& type);

    Engine::Ref<EnemyCharacterView> enemyCharacterView;
    Engine::Ref<Toolkit::ProgressBar> progressBar;

protected:
    void Created() override;
    void Start() override;
    void Destroyed() override;

private:
    void OnDamageTaken(HandledDamageInfo damage);
    void OnActivated();
    void OnDied(EnemyCharacterView& enemy);
    float NormalizedHealth() const;
};

/// A pop-up that announces the boss: its salutes fly out and grow while the icon on top pulses once, then it goes.
/// Seconds; moves in canvas units.
class BossTimePopUp final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<BossTimePopUp>& type);

    Engine::Ref<Engine::RectTransform> topIcon;
    std::vector<Engine::Ref<Engine::RectTransform>> salutes;
    /// The salutes' flight; each half of the icon's pulse takes half of it.
    float duration = 1.0F;
    Engine::Curve pulseAnimation = Engine::Curve::EaseInOut();
    Engine::Curve moveAnimation = Engine::Curve::EaseInOut();
    Engine::Curve scaleAnimation = Engine::Curve::EaseInOut();
    /// How far every salute flies from where it starts.
    Engine::Vector2 moveVector{0.0F};
    /// Added to each salute's scale on x and y.
    float saluteScale = 0.0F;
    /// Added to the icon's scale on x and y at the top of the pulse.
    float topIconScale = 0.0F;

protected:
    void Start() override;
};

/// Makes a boss pop-up under itself whenever the boss is about to come.
class BossTimePopUpSpawner final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<BossTimePopUpSpawner>& type) {
        type.Inject(&BossTimePopUpSpawner::SignalBus).Field("bossTimePopUp", &BossTimePopUpSpawner::bossTimePopUp);
    }

    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Template<BossTimePopUp> bossTimePopUp;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void Spawn();
};

/// Flashes the screen once when the player is hurt: up to `maxAlpha` and back over `duration` seconds. A hurt while
/// the flash still shows changes nothing.
class PlayerReceivedDamagePanel final : public Engine::Component {
public:
    /// The alpha at or below which a flash counts as over.
    static constexpr float shownAlpha = 0.01F;

    static void Describe(Engine::TypeBuilder<PlayerReceivedDamagePanel>& type);

    void Blink();

    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Ref<Engine::CanvasGroup> screenCanvasGroup;
    float maxAlpha = 0.5F;
    float duration = 0.1F;
    Engine::Ease ease = Engine::Ease::InOutQuad;

protected:
    void Start() override;
    void Destroyed() override;

private:
    Engine::Tween currentTween;
};

/// Leaves the level for home, once: presses after the first, while the screen fades, do nothing.
class HomeButton final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<HomeButton>& type) {
        type.Inject(&HomeButton::SignalBus).Method("GoToHome", &HomeButton::GoToHome);
    }

    void GoToHome();
    bool WasPressed() const { return pressed; }

    Engine::Injected<Engine::SignalBus> SignalBus;

private:
    bool pressed = false;
};

/// Shows the current level's number through a format such as "LEVEL {0}".
class CurrentLevelDescription final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CurrentLevelDescription>& type) {
        type.Inject(&CurrentLevelDescription::LevelProvider)
            .Field("formattedString", &CurrentLevelDescription::formattedString)
            .Field("description", &CurrentLevelDescription::description)
            .Method("UpdateDescription", &CurrentLevelDescription::UpdateDescription);
    }

    void UpdateDescription();

    Engine::Injected<ILevelProvider> LevelProvider;
    std::string formattedString = "{0}";
    Engine::Ref<Engine::Text> description;

protected:
    void Start() override { UpdateDescription(); }
};

/// A label that shows a value through its format.
class FormattedLabel final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<FormattedLabel>& type) {
        type.Field("textPlaceholder", &FormattedLabel::textPlaceholder)
            .Field("format", &FormattedLabel::format)
            .Method("SetString", &FormattedLabel::SetString)
            .Method("UpdateView", &FormattedLabel::UpdateView);
    }

    /// Keeps the value and shows it.
    void SetString(std::string value);
    void UpdateView();
    const std::string& Text() const { return text; }

    Engine::Ref<Engine::Text> textPlaceholder;
    std::string format = "{0}";

private:
    std::string text;
};

/// Shows a progress bar's progress as a whole percentage through its format; halves go to the even neighbour.
class ProgressLabel final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ProgressLabel>& type) {
        type.Field("placeholder", &ProgressLabel::placeholder)
            .Field("progressBar", &ProgressLabel::progressBar)
            .Field("format", &ProgressLabel::format);
    }

    Engine::Ref<Engine::Text> placeholder;
    Engine::Ref<Toolkit::ProgressBar> progressBar;
    std::string format = "{0}%";

protected:
    void Created() override;
    void Destroyed() override;

private:
    void OnProgressUpdated(float progress);
};

/// Shows the coin's icon of the wallet's icon set.
class CoinImage final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CoinImage>& type) {
        type.Inject(&CoinImage::IconSets).Field("image", &CoinImage::image);
    }

    Engine::Injected<Framework::Icons> IconSets;
    Engine::Ref<Engine::Image> image;

protected:
    void Created() override;
};

}  // namespace Kestrova::Vortane::Game
