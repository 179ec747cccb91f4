#pragma once

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/inject/lazy_injected.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/commands/injectable_view.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// The pointing hand that the tutorials share, on a screen canvas: it shows where to tap, by flying there from the
/// middle of the screen or by standing on the spot at once. One hand at a time; hiding destroys it.
class TutorialView final : public Framework::InjectableView<TutorialView> {
public:
    static void Describe(Engine::TypeBuilder<TutorialView>& type);

    /// A world point seen through `targetCamera` (or the main camera, when null): the hand appears in the middle of
    /// the screen and flies there.
    void ShowHintFromCenter(Engine::Vector3 targetPosition, const Engine::Camera* targetCamera);
    /// The same point, with the hand put there at once; for a target that moves every frame.
    void ShowDirectHint(Engine::Vector3 targetPosition, const Engine::Camera* targetCamera);
    /// A screen point, such as the world position of a control on a screen canvas: the hand flies there from where
    /// it is.
    void ShowHintOnUI(Engine::Vector3 targetPosition);
    /// Destroys the hand; nothing to do without one.
    void HideHint();
    /// The scale of the canvas that the view lies on: screen pixels per canvas unit on each axis.
    Engine::Vector3 GetLocalScale() const { return localScale; }
    /// The hand while a hint shows, else null.
    Engine::RectTransform* GetHand() const { return handObject.Get(); }

    /// The hand's template, whose pivot is the point that touches the target.
    Engine::Template<Engine::RectTransform> hand;
    /// Seconds of a flight.
    float handMovementDuration = 0.2F;
    Engine::Ease handMovementEase = Engine::Ease::InQuad;

protected:
    void Start() override;

private:
    /// Screen pixels of a world point, through the camera given, else the main camera of the moment: the view lives
    /// in the game scene, which outlives the cameras of the levels and of home.
    Engine::Vector2 ToScreen(Engine::Vector3 world, const Engine::Camera* targetCamera);
    /// In the view's canvas units.
    Engine::Vector2 ToCanvas(Engine::Vector2 screen) const;
    Engine::Vector2 ScreenCentre() const;
    Engine::RectTransform& CreateHand(Engine::Vector2 at, bool anchorAtOrigin);
    void FlyTo(Engine::RectTransform& handRect, Engine::Vector2 to);

    Engine::Ref<Engine::Camera> defaultCam;
    Engine::Vector3 localScale{1.0F};
    Engine::Ref<Engine::RectTransform> handObject;
    Engine::Tween flight;
};

/// The shared view as a tutorial holds it: taken from the container on first use and followed by reference from then
/// on, so that a view gone with the game scene (as the application ends) is seen as gone.
class FollowedTutorialView {
public:
    /// Null when the game has no view (home or a level opened alone) or the view has gone.
    TutorialView* Get(const Engine::OptionalLazyInjected<TutorialView>& injected) {
        if (!resolved) {
            resolved = true;
            if (TutorialView* found = injected.Get()) {
                view = *found;
            }
        }
        return view.Get();
    }

private:
    Engine::Ref<TutorialView> view;
    bool resolved = false;
};

}  // namespace Kestrova::Vortane::Game
