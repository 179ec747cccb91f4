/*
 * Supports the building of level areas: it sets a scene's skybox, draws an area's structure as an
 * overlay in the editor, creates occlusion boxes along the route and works out where coins go. The
 * overlay, the boxes and the coins all rely on the order of the points handler's list, in which
 * two neighbouring entries form one step of the route. For the overlay, CollectStrokes works out
 * the geometry and LateUpdate draws it. The classes share no state of their own beyond the points
 * they read.
 */
#include "game/levels/constructor/area_construction.h"

#include <algorithm>

#include "engine/assets/settings_asset.h"
#include "engine/platform/application.h"
#include "engine/render/debug_lines.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/occlusion_area.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/common/enemies_controller.h"
#include "game/common/point.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/levels/area/points_handler.h"
#include "game/levels/enemies_challenge.h"
#include "game/levels/look/level_settings.h"
#include "game/levels/look/world_theme.h"
#include "game/levels/pickables/coins.h"
#include "game/player/character/player_movement.h"

namespace Kestrova::Vortane::Game {

void AreaConstructionHelper::Describe(Engine::TypeBuilder<AreaConstructionHelper>& type) {
    type.Field("worldTheme", &AreaConstructionHelper::worldTheme)
        .Field("rewardPoint", &AreaConstructionHelper::rewardPoint)
        .Field("replacedPoint", &AreaConstructionHelper::replacedPoint)
        .Field("material", &AreaConstructionHelper::material)
        .Field("enemiesScaleAdd", &AreaConstructionHelper::enemiesScaleAdd);
}

void AreaConstructionHelper::Created() {
    // Without a material the scene keeps the skybox it has; an object outside a scene has no
    // environment to change.
    if (material != nullptr) {
        if (Engine::Scene* scene = GetObject().GetScene()) {
            SceneEnvironment(*scene).skybox = material;
        }
    }
}

void AreaStructureVisualizerSettings::Describe(Engine::TypeBuilder<AreaStructureVisualizerSettings>& type) {
    type.Field("visualizeTransitions", &AreaStructureVisualizerSettings::visualizeTransitions)
        .Field("visualizeEnemies", &AreaStructureVisualizerSettings::visualizeEnemies)
        .Field("jumpingCurve", &AreaStructureVisualizerSettings::jumpingCurve)
        .Field("curveDrawingPointsCount", &AreaStructureVisualizerSettings::curveDrawingPointsCount)
        .Field("drawingHeight", &AreaStructureVisualizerSettings::drawingHeight)
        .Field("pointsConnectionColor", &AreaStructureVisualizerSettings::pointsConnectionColor)
        .Field("viewsConnectionColor", &AreaStructureVisualizerSettings::viewsConnectionColor)
        .Field("controllersColor", &AreaStructureVisualizerSettings::controllersColor)
        .Field("zeroConnectionColor", &AreaStructureVisualizerSettings::zeroConnectionColor)
        .Field("singleConnectionColor", &AreaStructureVisualizerSettings::singleConnectionColor)
        .Field("multiConnectionColor", &AreaStructureVisualizerSettings::multiConnectionColor)
        .Field("unregisteredConnectionColor", &AreaStructureVisualizerSettings::unregisteredConnectionColor);
}

// The curve's value is the share of the way from start to end, and it is not clamped: from 2 to 6,
// a value of 0.25 gives 3, and a value above 1 overshoots the end.
float AreaStructureVisualizerSettings::Evaluate(float start, float end, const Engine::Curve& curve, float progress) {
    return start + (end - start) * curve.Evaluate(progress);
}

float AreaStructureVisualizerSettings::EvaluateY(float startY, float endY, float height, const Engine::Curve& curve,
                                                 float progress) {
    const float top = std::max(startY, endY) + height;
    if (progress <= 0.5F) {
        return Evaluate(startY, top, curve, progress * 2.0F);
    }
    return Evaluate(endY, top, curve, (1.0F - progress) * 2.0F);
}

// The curve runs once over the whole way for x and z, but up and down again for y, so its shape
// affects the pace along the ground as well as the arc.
Engine::Vector3 AreaStructureVisualizerSettings::EvaluatePoint(Engine::Vector3 start, Engine::Vector3 end, float height,
                                                               const Engine::Curve& curve, float progress) {
    return {Evaluate(start.x, end.x, curve, progress), EvaluateY(start.y, end.y, height, curve, progress),
            Evaluate(start.z, end.z, curve, progress)};
}

void AreaStructureVisualizer::Describe(Engine::TypeBuilder<AreaStructureVisualizer>& type) {
    type.Field("scoreParent", &AreaStructureVisualizer::scoreParent)
        .Field("settings", &AreaStructureVisualizer::settings)
        .Field("movementSettings", &AreaStructureVisualizer::movementSettings);
}

// Only gathers strokes and draws nothing, so the result can be examined without a renderer. It is
// empty without a parent or settings.
std::vector<OverlayStroke> AreaStructureVisualizer::CollectStrokes() const {
    std::vector<OverlayStroke> strokes;
    const Engine::Transform* parent = scoreParent.Get();
    if (parent == nullptr || settings == nullptr) {
        return strokes;
    }
    const AreaStructureVisualizerSettings& look = *settings;
    const Engine::Vector3 up(0.0F, look.drawingHeight, 0.0F);
    // A mark is a vertical line with a ball of radius 0.5 at its top. The ball is a stroke whose
    // radius is above 0, which is how LateUpdate tells it from a line.
    const auto mark = [&](Engine::Vector3 at, Engine::Color color) {
        strokes.push_back({at, at + up, color});
        strokes.push_back({at + up, at + up, color, 0.5F});
    };
    // Lines are raised by the drawing height, so they join the balls of the marks and not the
    // positions on the ground.
    const auto connect = [&](Engine::Vector3 from, Engine::Vector3 to, Engine::Color color) {
        strokes.push_back({from + up, to + up, color});
    };
    const Engine::Object& root = parent->GetObject();

    if (look.visualizeEnemies) {
        const std::vector<EnemiesController*> controllers = root.GetComponentsInChildren<EnemiesController>(true);
        for (const EnemiesController* controller : controllers) {
            mark(controller->GetTransform().GetPosition(), look.controllersColor);
        }
        for (const EnemyPlaceholder* enemy : root.GetComponentsInChildren<EnemyPlaceholder>(true)) {
            const Engine::Vector3 at = enemy->GetTransform().GetPosition();
            std::vector<const EnemiesController*> registering;
            for (const EnemiesController* controller : controllers) {
                // An enemy counts as registered when a controller's list names it, wherever it
                // sits in the hierarchy. The controller above it is looked up separately, and the
                // two are compared below.
                const bool lists = std::ranges::any_of(controller->EnemiesPlaceholders,
                                                       [enemy](const auto& listed) { return listed.Get() == enemy; });
                if (lists) {
                    registering.push_back(controller);
                }
            }
            // The search starts at the object above the enemy, so a controller on the enemy's own
            // object is not taken for its parent.
            const Engine::Object* above = enemy->GetObject().GetParent();
            const EnemiesController* parentController =
                above != nullptr ? above->GetComponentInParent<EnemiesController>(true) : nullptr;
            if (registering.empty()) {
                mark(at, look.zeroConnectionColor);
            } else {
                // One line goes to each controller that lists the enemy: a single one in the
                // single colour, two or more all in the multi colour.
                const Engine::Color color =
                    registering.size() == 1 ? look.singleConnectionColor : look.multiConnectionColor;
                for (const EnemiesController* controller : registering) {
                    connect(at, controller->GetTransform().GetPosition(), color);
                }
            }
            if (parentController == nullptr) {
                mark(at, look.zeroConnectionColor);
            } else if (registering.empty() || registering.front() != parentController) {
                // Shows where hierarchy and lists disagree: the enemy sits below a controller, but
                // no controller lists it or the first that does is another one.
                connect(at, parentController->GetTransform().GetPosition(), look.unregisteredConnectionColor);
            }
        }
    }

    const PointsHandler* handler = root.GetComponentInChildren<PointsHandler>(true);
    if (look.visualizeTransitions && handler != nullptr) {
        const std::vector<Engine::Ref<Point>>& points = handler->LevelPoints();
        // Without movement settings the jump power is 0, so jumps are drawn with no added height.
        const float jumpPower = movementSettings != nullptr ? movementSettings->referenceJumpPower : 0.0F;
        const float distance = movementSettings != nullptr ? movementSettings->referenceDistance : 1.0F;
        // Written as `i + 1 < size` because the size is unsigned: `size - 1` would wrap round to a
        // huge number for an empty list.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            Point* first = points[i].Get();
            const Point* second = points[i + 1].Get();
            // A point that has gone leaves a gap in the route; its neighbours are not joined
            // across it.
            if (first == nullptr || second == nullptr) {
                continue;
            }
            const Engine::Vector3 from = first->GetTransform().GetPosition();
            const Engine::Vector3 to = second->GetTransform().GetPosition();
            // The movement type of the point being reached decides how the step towards it is
            // drawn.
            if (second->TargetMovementType() == MovementType::Jumping) {
                // The height grows in proportion to the length of the step: with jump power 2 and
                // reference distance 4, a step of 6 rises by 3. A reference distance of 0 gives no
                // height instead of a division by zero.
                const float height = distance > 0.0F ? jumpPower * glm::length(to - from) / distance : 0.0F;
                // At least one segment, which also keeps the division below valid. A count of 4
                // samples progress 0.25, 0.5, 0.75 and 1, so the last segment ends at the second
                // point.
                const int count = std::max(look.curveDrawingPointsCount, 1);
                Engine::Vector3 previous = from;
                for (int k = 1; k <= count; ++k) {
                    const Engine::Vector3 next = AreaStructureVisualizerSettings::EvaluatePoint(
                        from, to, height, look.jumpingCurve, static_cast<float>(k) / static_cast<float>(count));
                    connect(previous, next, look.pointsConnectionColor);
                    previous = next;
                }
            } else {
                connect(from, to, look.pointsConnectionColor);
            }
            // The view belongs to the first point of the pair, so the last point in the list gets
            // no view line.
            const Engine::Vector3 view = first->ViewTarget().GetPosition();
            connect(from, view, look.viewsConnectionColor);
            mark(view, look.viewsConnectionColor);
        }
    }
    return strokes;
}

void AreaStructureVisualizer::LateUpdate() {
    const Engine::Application* application = Engine::Application::TryCurrent();
    // Outside the editor nothing is collected, which spares the running game the searches through
    // the hierarchy. In the editor the strokes are built anew on each call, so moved points and
    // enemies show at their new places.
    if (application == nullptr || !application->GetIdentity().IsEditor()) {
        return;
    }
    for (const OverlayStroke& stroke : CollectStrokes()) {
        if (stroke.radius > 0.0F) {
            // A ball uses only the stroke's `to` end.
            Engine::DebugLines::AddSphere(stroke.to, stroke.radius, stroke.color);
        } else {
            Engine::DebugLines::Add(stroke.from, stroke.to, stroke.color);
        }
    }
}

void OcclusionAreasMaker::Describe(Engine::TypeBuilder<OcclusionAreasMaker>& type) {
    type.Field("areaPointsHandler", &OcclusionAreasMaker::areaPointsHandler)
        .Field("occlusionAreasParent", &OcclusionAreasMaker::occlusionAreasParent)
        .Field("additionalExtentForward", &OcclusionAreasMaker::additionalExtentForward)
        .Field("additionalExtentBackward", &OcclusionAreasMaker::additionalExtentBackward)
        .Method("RecreateAreas", &OcclusionAreasMaker::RecreateAreas)
        .Method("CleanupAreas", &OcclusionAreasMaker::CleanupAreas)
        .Method("CreateAreas", &OcclusionAreasMaker::CreateAreas);
}

// The order matters: cleaning up empties the whole parent, so doing it second would remove the new
// areas as well.
void OcclusionAreasMaker::RecreateAreas() {
    CleanupAreas();
    CreateAreas();
}

void OcclusionAreasMaker::CleanupAreas() {
    Engine::Transform* parent = occlusionAreasParent.Get();
    if (parent == nullptr) {
        return;
    }
    Engine::Object& holder = parent->GetObject();
    // Removes every child of the parent, whoever made it, so nothing else should be kept there.
    // The loop relies on immediate destruction: the count has to fall on each turn, and a deferred
    // removal would leave it running for ever.
    while (holder.GetChildCount() > 0) {
        Engine::World::Current().DestroyImmediate(holder.GetChild(holder.GetChildCount() - 1));
    }
}

// Adds to what the parent already holds, so calling it twice leaves two sets of areas;
// RecreateAreas replaces them.
void OcclusionAreasMaker::CreateAreas() {
    const PointsHandler* handler = areaPointsHandler.Get();
    Engine::Transform* parent = occlusionAreasParent.Get();
    if (handler == nullptr || parent == nullptr) {
        return;
    }
    const std::vector<Engine::Ref<Point>>& points = handler->LevelPoints();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point* first = points[i].Get();
        const Point* second = points[i + 1].Get();
        if (first == nullptr || second == nullptr) {
            continue;
        }
        const Engine::Vector3 from = first->GetTransform().GetPosition();
        const Engine::Vector3 to = second->GetTransform().GetPosition();
        // The box spans both points and is then widened along the world axes, not along the route:
        // "backward" extends the low side and "forward" the high side. From (0, 0, 0) to (10, 2,
        // -4), with 1 backward and 2 forward on each axis, it runs from (-1, -1, -5) to (12, 4,
        // 2), with centre (5.5, 1.5, -1.5) and size (13, 5, 7).
        const Engine::Vector3 low = glm::min(from, to) - additionalExtentBackward;
        const Engine::Vector3 high = glm::max(from, to) + additionalExtentForward;
        // The name joins those of both points, so an area can be traced back to its step.
        Engine::Object& object = Engine::World::Current().CreateObject(
            "Area " + first->GetObject().GetName() + "::" + second->GetObject().GetName(), &parent->GetObject());
        auto& area = object.AddComponent<Engine::OcclusionArea>();
        area.center = (low + high) * 0.5F;
        area.size = high - low;
    }
}

void PointCoinsEditor::Describe(Engine::TypeBuilder<PointCoinsEditor>& type) {
    type.Field("playerMovementSettings", &PointCoinsEditor::playerMovementSettings)
        .Field("setting", &PointCoinsEditor::setting)
        .Field("point", &PointCoinsEditor::point)
        .Field("coinsParent", &PointCoinsEditor::coinsParent)
        .Field("startOffset", &PointCoinsEditor::startOffset)
        .Field("betweenCoinsOffset", &PointCoinsEditor::betweenCoinsOffset)
        .Field("coinsCount", &PointCoinsEditor::coinsCount)
        .Field("maxPoint", &PointCoinsEditor::maxPoint)
        .Field("heightCoef", &PointCoinsEditor::heightCoef)
        .Field("coinTemplate", &PointCoinsEditor::coinTemplate);
}

// Expects a direction of length 1, so that startOffset is a true distance, or the zero vector,
// which gives the origin itself. Without a coins parent the editor's own position is the origin.
Engine::Vector3 PointCoinsEditor::GetStartPosition(Engine::Vector3 direction) const {
    const Engine::Transform* parent = coinsParent.Get();
    const Engine::Vector3 origin = parent != nullptr ? parent->GetPosition() : GetTransform().GetPosition();
    return origin + direction * startOffset;
}

// Finds the point by identity in the list of the handler above it. The result is null when there
// is no point or handler, when the point is not listed or is the last one, and when the next entry
// has gone.
Point* PointCoinsEditor::GetNextPoint() const {
    const Point* here = point.Get();
    const PointsHandler* handler =
        here != nullptr ? here->GetObject().GetComponentInParent<PointsHandler>(true) : nullptr;
    if (handler == nullptr) {
        return nullptr;
    }
    const std::vector<Engine::Ref<Point>>& points = handler->LevelPoints();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (points[i].Get() == here) {
            return points[i + 1].Get();
        }
    }
    return nullptr;
}

// Gives a vector of length 1 towards the next point: from (0, 0, 0) to (3, 0, 4) it is (0.6, 0,
// 0.8). Callers must expect the zero vector when either point is missing.
Engine::Vector3 PointCoinsEditor::GetDirection() const {
    const Point* here = point.Get();
    const Point* next = GetNextPoint();
    if (here == nullptr || next == nullptr) {
        return Engine::Vector3(0.0F);
    }
    const Engine::Vector3 toward = next->GetTransform().GetPosition() - here->GetTransform().GetPosition();
    const float length = glm::length(toward);
    // Points that practically coincide have no usable direction, and dividing by a length of 0
    // would give values that are not numbers.
    return length < 0.00001F ? Engine::Vector3(0.0F) : toward / length;
}

// Takes one step from the coin before it, so a row is built by feeding each result back in. With a
// start offset of 1 and a gap of 0.5, the coins lie 1, 1.5 and 2 from the origin; with the zero
// direction they would all fall on one spot.
Engine::Vector3 PointCoinsEditor::GetNextCoinPosition(Engine::Vector3 position, Engine::Vector3 direction) const {
    return position + direction * betweenCoinsOffset;
}

}  // namespace Kestrova::Vortane::Game
