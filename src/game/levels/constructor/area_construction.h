#pragma once

#include <memory>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/curve.h"
#include "engine/scene/type_builder.h"

namespace Engine {
class Material;
class Transform;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class CoinView;
class PlayerMovementSettings;
class Point;
class PointsHandler;
class WorldTheme;

/// Aids for those who build the level areas. Only the construction helper's skybox acts in the game; the rest
/// draws or computes for the developer's build.

/// Carries the area's skybox, which it gives the scene's environment when it is made.
class AreaConstructionHelper final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AreaConstructionHelper>& type);

    std::shared_ptr<const WorldTheme> worldTheme;
    Engine::Ref<Point> rewardPoint;
    Engine::Ref<Point> replacedPoint;
    std::shared_ptr<const Engine::Material> material;
    float enemiesScaleAdd = 0.1F;

private:
    void Created() override;
};

/// How the structure of an area is drawn.
class AreaStructureVisualizerSettings final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<AreaStructureVisualizerSettings>& type);

    /// start + (end − start) × curve(progress).
    static float Evaluate(float start, float end, const Engine::Curve& curve, float progress);
    /// The height of a jump from `startY` to `endY` that rises `height` over the higher end: up to the top over the
    /// first half, down from it over the second.
    static float EvaluateY(float startY, float endY, float height, const Engine::Curve& curve, float progress);
    /// The point of a jump at `progress`: across by the curve, up and down by EvaluateY.
    static Engine::Vector3 EvaluatePoint(Engine::Vector3 start, Engine::Vector3 end, float height,
                                         const Engine::Curve& curve, float progress);

    bool visualizeTransitions = true;
    bool visualizeEnemies = true;
    Engine::Curve jumpingCurve = Engine::Curve::EaseInOut();
    int curveDrawingPointsCount = 16;
    float drawingHeight = 3.0F;
    Engine::Color pointsConnectionColor = Engine::Color(1.0F, 1.0F, 1.0F, 1.0F);
    Engine::Color viewsConnectionColor = Engine::Color(0.0F, 1.0F, 1.0F, 1.0F);
    Engine::Color controllersColor = Engine::Color(0.0F, 1.0F, 0.0F, 1.0F);
    Engine::Color zeroConnectionColor = Engine::Color(1.0F, 0.0F, 0.0F, 1.0F);
    Engine::Color singleConnectionColor = Engine::Color(1.0F, 0.92156863F, 0.015686275F, 1.0F);
    Engine::Color multiConnectionColor = Engine::Color(1.0F, 0.0F, 1.0F, 1.0F);
    Engine::Color unregisteredConnectionColor = Engine::Color(0.0F, 1.0F, 1.0F, 1.0F);
};

/// One stroke of the overlay: a line, or a sphere of `radius` at `to` when the radius is above 0.
struct OverlayStroke {
    Engine::Vector3 from;
    Engine::Vector3 to;
    Engine::Color color;
    float radius = 0.0F;
};

/// Draws an area's route, its points' view targets and its enemy registrations over the picture of the developer's
/// build, every frame; the player's build draws nothing.
class AreaStructureVisualizer final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AreaStructureVisualizer>& type);

    /// What a frame draws: the enemy registrations, then the route.
    std::vector<OverlayStroke> CollectStrokes() const;

    Engine::Ref<Engine::Transform> scoreParent;
    std::shared_ptr<const AreaStructureVisualizerSettings> settings;
    std::shared_ptr<const PlayerMovementSettings> movementSettings;

private:
    void LateUpdate() override;
};

/// Boxes for the camera along an area's route, one for each step from a point to the next, a little longer ahead and
/// taller than the step itself.
class OcclusionAreasMaker final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<OcclusionAreasMaker>& type);

    /// The old boxes go and new ones are made from the route as it is now.
    void RecreateAreas();
    /// Destroys every object below `occlusionAreasParent` at once.
    void CleanupAreas();
    /// An object named "Area <from>::<to>" below `occlusionAreasParent` for each step of the route, with its box.
    void CreateAreas();

    Engine::Ref<PointsHandler> areaPointsHandler;
    Engine::Ref<Engine::Transform> occlusionAreasParent;
    Engine::Vector3 additionalExtentForward{0.5F, 2.0F, 0.5F};
    Engine::Vector3 additionalExtentBackward{0.5F, 0.5F, 0.5F};
};

/// The points at which coins are laid from a point towards the next one.
class PointCoinsEditor final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PointCoinsEditor>& type);

    Engine::Vector3 GetStartPosition(Engine::Vector3 direction) const;
    /// The point after `point` in its handler's route; null for the last one or one outside a route.
    Point* GetNextPoint() const;
    /// Towards the next point; zero when there is none or it is nearer than 0.00001.
    Engine::Vector3 GetDirection() const;
    Engine::Vector3 GetNextCoinPosition(Engine::Vector3 position, Engine::Vector3 direction) const;

    std::shared_ptr<const PlayerMovementSettings> playerMovementSettings;
    std::shared_ptr<const AreaStructureVisualizerSettings> setting;
    Engine::Ref<Point> point;
    Engine::Ref<Engine::Transform> coinsParent;
    float startOffset = 2.0F;
    float betweenCoinsOffset = 0.5F;
    int coinsCount = 5;
    float maxPoint = 0.45F;
    float heightCoef = 7.0F;
    /// The path coin that is laid.
    Engine::Template<CoinView> coinTemplate;
};

}  // namespace Kestrova::Vortane::Game
