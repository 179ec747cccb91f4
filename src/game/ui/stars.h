#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/routine.h"
#include "engine/render/render_assets.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
class Texture;
class Toggle;
class Transform;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// One background star: it grows to a random size, drifts to its end point while it spins, fades and goes.
class StarView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<StarView>& type);

    /// Runs the star's whole life as one sequence named `movementId`; the star's object goes when it ends.
    void MoveTo(Engine::Vector3 endPoint, const std::string& movementId);

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> rectTrans;
    /// Size factor (min, max).
    Engine::Vector2 scaleRange{1.0F, 1.0F};
    /// Seconds of the drift (min, max).
    Engine::Vector2 moveDurationRange{1.0F, 1.0F};
    Engine::Ease moveEase = Engine::Ease::InOutQuart;
    /// Seconds of one half turn (min, max).
    Engine::Vector2 rotationDurationRange{1.0F, 1.0F};
    Engine::Ease rotationEase = Engine::Ease::InCirc;
    float fadingDuration = 0.3F;
    Engine::Ease fadeEase = Engine::Ease::InOutQuad;

protected:
    void Destroyed() override;
};

enum class MoveDirection : std::uint8_t {
    Down = 0,
    Up = 1,
};

/// Keeps a background alive with stars that start at the given points in batches and drift up or down.
class StarsSpawner final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<StarsSpawner>& type);

    void StartSpawning();
    /// Stars already out live on.
    void StopSpawning();
    bool IsSpawning() const { return spawnRoutine.IsRunning(); }

    Engine::Template<StarView> starViewPrefab;
    /// At least two; two stars in a row never start at the same one.
    std::vector<Engine::Ref<Engine::Transform>> spawnPoints;
    Engine::Ref<Engine::Transform> spawnRoot;
    MoveDirection direction = MoveDirection::Down;
    /// World units (min, max).
    Engine::Vector2 movementDistanceRange{1.0F, 1.0F};
    /// Stars per batch, from x up to but without y.
    Engine::Vector2 spawnFrequencyRange{1.0F, 2.0F};
    /// Seconds between batches.
    float spawningDelay = 1.0F;
    std::string starsTweensId = "Crafting_StarView_Sequence";

protected:
    void Destroyed() override;

private:
    Engine::Routine Spawn();
    void SpawnStar();

    Engine::Ref<Engine::Transform> lastUsedSpawningPoint;
    Engine::Routine spawnRoutine;
};

/// Shows one of two sprites on an image as a toggle turns on and off.
class SpritesSwaper final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SpritesSwaper>& type);

    void SwapSprites(bool isOn);

    std::shared_ptr<const Engine::Texture> spriteOn;
    std::shared_ptr<const Engine::Texture> spriteOff;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Toggle> toggle;

protected:
    void Start() override;
};

}  // namespace Kestrova::Vortane::Game
