#include "game/tutorials/tutorial_view.h"

#include "engine/core/errors.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Vortane::Game {

void TutorialView::Describe(Engine::TypeBuilder<TutorialView>& type) {
    type.Base<InjectableView<TutorialView>>()
        .Field("hand", &TutorialView::hand)
        .Field("handMovementDuration", &TutorialView::handMovementDuration)
        .Field("handMovementEase", &TutorialView::handMovementEase);
}

void TutorialView::Start() {
    defaultCam = Engine::Camera::FindMain();
    if (const Engine::Canvas* canvas = GetObject().GetComponentInParent<Engine::Canvas>(true)) {
        localScale = canvas->GetTransform().GetLocalScale();
    }
}

Engine::Vector2 TutorialView::ToScreen(Engine::Vector3 world, const Engine::Camera* targetCamera) {
    if (targetCamera == nullptr) {
        // The main camera of the moment: the one there was when the game scene opened may still live on, but it
        // no longer shows the level.
        if (Engine::Camera* main = Engine::Camera::FindMain()) {
            defaultCam = *main;
        }
        targetCamera = defaultCam.Get();
    }
    if (targetCamera == nullptr) {
        throw Engine::Error(
            Engine::Format("\"{0}\" sees no camera to place its hand through: open it beside a scene "
                           "with a main camera, or give the hint a camera.",
                           GetObject().GetPath()));
    }
    return Engine::Vector2(targetCamera->WorldToScreenPoint(world));
}

Engine::Vector2 TutorialView::ToCanvas(Engine::Vector2 screen) const {
    return {screen.x / localScale.x, screen.y / localScale.y};
}

Engine::Vector2 TutorialView::ScreenCentre() const {
    const Engine::ScreenSize screen = Engine::Application::Current().GetScreenSize();
    return ToCanvas({static_cast<float>(screen.width) / 2.0F, static_cast<float>(screen.height) / 2.0F});
}

Engine::RectTransform& TutorialView::CreateHand(Engine::Vector2 at, bool anchorAtOrigin) {
    Engine::RectTransform& created =
        hand.Instantiate({.parent = &GetObject(), .rotation = Engine::QuaternionIdentity()});
    if (anchorAtOrigin) {
        created.SetAnchors(Engine::Vector2(0.0F), Engine::Vector2(0.0F));
    }
    created.SetAnchoredPosition(at);
    handObject = created;
    return created;
}

void TutorialView::FlyTo(Engine::RectTransform& handRect, Engine::Vector2 to) {
    flight.Kill();
    Engine::RectTransform* rect = &handRect;
    flight = Engine::Tween::To<Engine::Vector2>([rect] { return rect->GetAnchoredPosition(); },
                                                [rect](Engine::Vector2 at) { rect->SetAnchoredPosition(at); }, to,
                                                handMovementDuration)
                 .SetEase(handMovementEase)
                 .SetTarget(handRect);
}

void TutorialView::ShowHintFromCenter(Engine::Vector3 targetPosition, const Engine::Camera* targetCamera) {
    const Engine::Vector2 target = ToCanvas(ToScreen(targetPosition, targetCamera));
    const Engine::Vector2 centre = ScreenCentre();
    Engine::RectTransform* rect = handObject.Get();
    if (rect == nullptr) {
        rect = &CreateHand(centre, true);
    }
    rect->SetAnchoredPosition(centre);
    FlyTo(*rect, target);
}

void TutorialView::ShowDirectHint(Engine::Vector3 targetPosition, const Engine::Camera* targetCamera) {
    const Engine::Vector2 target = ToCanvas(ToScreen(targetPosition, targetCamera));
    Engine::RectTransform* rect = handObject.Get();
    if (rect == nullptr) {
        rect = &CreateHand(target, false);
    }
    flight.Kill();
    rect->SetAnchoredPosition(target);
}

void TutorialView::ShowHintOnUI(Engine::Vector3 targetPosition) {
    Engine::RectTransform* rect = handObject.Get();
    if (rect == nullptr) {
        rect = &CreateHand(ScreenCentre(), true);
    }
    FlyTo(*rect, ToCanvas(Engine::Vector2(targetPosition)));
}

void TutorialView::HideHint() {
    flight.Kill();
    if (Engine::RectTransform* rect = handObject.Get()) {
        // Gone from the screen and from taps at once; the object itself goes at the end of the frame.
        rect->GetObject().SetActive(false);
        Engine::Destroy(rect->GetObject());
    }
    handObject.Reset();
}

}  // namespace Kestrova::Vortane::Game
