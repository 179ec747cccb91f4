/*
 * Drives small interface components whose state changes at once while the picture catches up
 * through tweens: a counting label, a summed badge and a hint. A change can arrive in mid-tween,
 * so Add, Set and TryShow first settle a tween that is still running. The rest works without
 * tweens: a button that fires once, the canvas position that FollowingPopUp asks for, and a
 * one-time fit to the safe area.
 */
#include "framework/ui/widgets.h"

#include <algorithm>
#include <numeric>

#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/tools/extensions.h"
#include "framework/utils/tools.h"

namespace Kestrova::Vortane::Framework {

void AnimatedValue::Created() {
    text = GetComponent<Engine::Text>();
    curValue = amount;
}

void AnimatedValue::Add(int delta) {
    if (GetObject().IsDestroyRequested()) {
        return;
    }
    amount += delta;
    // The amount has already changed, so a listener to the AnimationComplete raised by this early
    // completion reads the new value from GetValue.
    count.Kill(true);
    count = Engine::Tween::Value(static_cast<float>(curValue), static_cast<float>(amount), speed,
                                 [this](float step) {
                                     curValue = static_cast<int>(step);
                                     Show(curValue);
                                 })
                .SetEase(Engine::Ease::OutCubic)
                .SetTarget(*this)
                .OnComplete([this] {
                    // Steps pass through float and are cut to int, so 9.7 shows as 9; the exact
                    // amount is written at the end.
                    Show(amount);
                    AnimationComplete.Raise();
                });
}

void AnimatedValue::Show(int value) {
    if (text) {
        text->SetText(std::to_string(value));
    }
}

void NotificationIcon::Created() {
    text = GetObject().GetComponentInChildren<Engine::Text>(true);
    currentValue = GetObject().IsActiveSelf();
}

void NotificationIcon::Set(const std::string& key, int count) {
    // With "a" at 2 and "b" at 3 the badge shows 5; setting "a" to 0 then gives 3. Counts of 2 and
    // -2 sum to 0 and hide it.
    std::erase_if(values, [&key](const auto& pair) { return pair.first == key; });
    values.emplace_back(key, count);
    value =
        std::accumulate(values.begin(), values.end(), 0, [](int sum, const auto& pair) { return sum + pair.second; });
    const bool visible = value != 0;
    const std::string shown = std::to_string(value);
    Engine::Transform& transform = GetTransform();
    if (visible == currentValue) {
        if (text && text->GetText() != shown) {
            text->SetText(shown);
        }
        return;
    }
    currentValue = visible;
    Engine::Tween::KillTweensOf(transform);
    // A killed tween can leave the scale part-way, so both directions start from full size.
    transform.SetLocalScale(Engine::Vector3(1.0F));
    if (visible) {
        if (text) {
            text->SetText(shown);
        }
        GetObject().SetActive(true);
        Engine::Tween::Scale(transform, Engine::Vector3(1.0F), 0.2F)
            .From(Engine::Vector3(0.0F))
            .SetEase(Engine::Ease::OutBack);
    } else {
        Engine::Tween::Scale(transform, Engine::Vector3(0.0F), 0.2F);
    }
}

void NotificationIcon::QuickHide() {
    GetObject().SetActive(false);
    // Clearing the flag makes the next Set with a non-zero sum pop the badge in again, even if the
    // sum is unchanged.
    currentValue = false;
}

void SmartHintButton::TryShow() {
    Engine::Object& hint = *hintObject;
    Engine::Transform& transform = hint.GetTransform();
    if (!active) {
        // A tween running while the hint is inactive can be the shrink of TryHide: it is stopped
        // before it deactivates the object, and the hint is punched at full size instead of
        // growing from 0.
        if (Engine::Tween::IsTweening(transform)) {
            Engine::Tween::KillTweensOf(transform);
            transform.SetLocalScale(Engine::Vector3(1.0F));
            Punch(transform, 1.0F, 0.2F, 0.5F);
        } else {
            Engine::Tween::Scale(transform, Engine::Vector3(1.0F), 0.15F)
                .From(Engine::Vector3(0.0F))
                .SetEase(Engine::Ease::OutBack);
        }
        hint.SetActive(true);
    }
    // Reached for a hint already shown too, so a repeated TryShow rewinds the move and calls Init
    // again without another pop.
    moveTween.Rewind();
    active = true;
    Init();
}

void SmartHintButton::TryHide() {
    if (!active) {
        return;
    }
    active = false;
    Engine::Object* hint = hintObject.Get();
    if (hint == nullptr) {
        return;
    }
    Engine::Transform* transform = &hint->GetTransform();
    Engine::Tween::Scale(*transform, Engine::Vector3(0.0F), 0.12F).OnComplete([transform] {
        transform->SetLocalScale(Engine::Vector3(1.0F));
        transform->GetObject().SetActive(false);
    });
    moveTween.Rewind();
}

void OneClickButton::OnPointerClick(const Engine::PointerEventData& /*pointer*/) {
    if (pressed || !IsInteractable()) {
        return;
    }
    // Set before the listeners run, so a ResetButton called by one of them holds.
    pressed = true;
    onClick.Invoke();
}

std::optional<Engine::Vector3> Detail::CanvasPlace(const Engine::Canvas* canvas, Engine::Vector3 world) {
    const Engine::Camera* camera = Engine::Camera::FindMain();
    const Engine::Interface* ui = Engine::Interface::TryCurrent();
    const auto* rect = canvas != nullptr ? canvas->GetComponent<Engine::RectTransform>() : nullptr;
    if (camera == nullptr || ui == nullptr || rect == nullptr) {
        return std::nullopt;
    }
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return Engine::Vector3(CanvasPoint(canvas->GetObject(), {screen.x, screen.y}), 0.0F);
}

void SafeAreaScaler::Created() {
    auto* panel = GetComponent<Engine::RectTransform>();
    const Engine::Interface* ui = Engine::Interface::TryCurrent();
    if (panel == nullptr || ui == nullptr) {
        return;
    }
    const Engine::Vector2 screen = ui->GetScreenSize();
    Engine::Rect area = ui->GetSafeArea();
    const Engine::Application* application = Engine::Application::TryCurrent();
    if (simulateDevice == SimDevice::IPhoneX && application != nullptr && application->GetIdentity().IsEditor()) {
        area = {0.0F, 0.04187192F * screen.y, screen.x, 0.9039409F * screen.y};
    }
    // A tall bottom inset is mostly a gesture bar, which the panel may reach down to.
    constexpr float lowestBottom = 40.0F;
    // An area at y 100 with height 800 becomes y 40 with height 860, so its top stays at 900; on a
    // screen 1000 high the vertical anchors are then 0.04 and 0.9.
    if (area.y > lowestBottom) {
        area.height += area.y - lowestBottom;
        area.y = lowestBottom;
    }
    panel->SetAnchors({area.x / screen.x, area.y / screen.y},
                      {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y});
}

}  // namespace Kestrova::Vortane::Framework
