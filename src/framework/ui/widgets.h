#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/event.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "framework/ui/window.h"

namespace Engine {
class Canvas;
class RectTransform;
class Text;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {

/// A number on a label that counts to its value over `speed` seconds whenever it changes.
class AnimatedValue final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AnimatedValue>& type) {
        type.Field("amount", &AnimatedValue::amount).Field("speed", &AnimatedValue::speed);
    }

    int GetValue() const { return amount; }
    void SetValue(int value) { Add(value - amount); }
    /// Completes a count that is still running, then counts from the shown number to the new value. Ignored once the
    /// object is being destroyed.
    void Add(int delta);
    float GetTimeToAnimate() const { return speed; }

    /// Raised when a count ends, also when a newer change completes it early.
    Engine::Event<> AnimationComplete;

    int amount = 0;
    /// Seconds a count takes.
    float speed = 1.0F;

protected:
    void Created() override;

private:
    void Show(int value);

    int curValue = 0;
    Engine::Ref<Engine::Text> text;
    Engine::Tween count;
};

/// A badge that shows the sum of counts from several sources, and pops in and out as the sum leaves and reaches 0.
class NotificationIcon final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<NotificationIcon>& /*type*/) {}

    int GetValue() const { return value; }
    /// The count of the source "_", beside the others.
    void SetValue(int count) { Set("_", count); }
    /// Replaces the count of one source.
    void Set(const std::string& key, int count);
    /// Hides the badge at once; the counts stay.
    void QuickHide();
    bool IsShown() const { return currentValue; }

protected:
    void Created() override;

private:
    Engine::Ref<Engine::Text> text;
    bool currentValue = false;
    int value = 0;
    std::vector<std::pair<std::string, int>> values;
};

/// A hint over a button that pops in and out; what a click does and when the hint shows belongs to the derived
/// class.
class SmartHintButton : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SmartHintButton>& type) {
        type.Field("hintObject", &SmartHintButton::hintObject);
    }

    bool IsActive() const { return active; }
    void TryShow();
    void TryHide();

    Engine::Ref<Engine::Object> hintObject;

protected:
    virtual void OnClick() = 0;
    virtual void Subscribe() = 0;
    virtual void Init() = 0;
    virtual void Unsubscribe() = 0;

    void Start() override { Subscribe(); }
    void Destroyed() override { Unsubscribe(); }

    /// A looping move of the hint that a derived class may start; showing and hiding rewind it.
    Engine::Tween moveTween;

private:
    bool active = false;
};

/// A button that passes on only its first click, until it is reset.
class OneClickButton final : public Engine::Selectable {
public:
    static void Describe(Engine::TypeBuilder<OneClickButton>& type) {
        type.Base<Engine::Selectable>().Field("onClick", &OneClickButton::onClick);
    }

    void OnPointerClick(const Engine::PointerEventData& pointer) override;
    void ResetButton() { pressed = false; }
    bool IsPressed() const { return pressed; }

    Engine::ListenerList onClick;

private:
    bool pressed = false;
};

/// Something that a popup follows: a point of the world, or none once there is nothing to follow.
class IFolowee {
public:
    virtual ~IFolowee() = default;
    virtual std::optional<Engine::Vector3> GetAnchor() const = 0;
};

namespace Detail {
/// The popup's place on its canvas for a world point, through the main camera; none without a camera or canvas.
std::optional<Engine::Vector3> CanvasPlace(const Engine::Canvas* canvas, Engine::Vector3 world);
}  // namespace Detail

/// A popup window that stays over a point of the world, and closes once the point is gone.
template <std::derived_from<IFolowee> T>
class FollowingPopUp : public Window {
public:
    static void Describe(Engine::TypeBuilder<FollowingPopUp>& type) { type.template Base<Window>(); }

    bool IsBlockingDrag() const override { return false; }

    /// Follows `folowee`; a followee without an anchor starts the closing at once.
    void Init(T* followed) {
        if (followed == nullptr || !followed->GetAnchor()) {
            Close();
        }
        folowee = followed;
        const Engine::Object* parent = GetObject().GetParent();
        canvas = parent != nullptr ? parent->GetComponentInParent<Engine::Canvas>(true) : nullptr;
        Place();
        InitInternal();
    }
    /// Pops in over `duration` seconds after `delay`, or closes when there is nothing to follow.
    void AnimateShow(float duration, float delay) {
        if (!HasAnchor()) {
            Close();
            return;
        }
        Engine::Tween::Scale(GetTransform(), Engine::Vector3(1.0F), duration)
            .From(Engine::Vector3(0.0F))
            .SetEase(Engine::Ease::OutBack)
            .SetDelay(delay);
        Place();
    }

    T* GetFolowee() const { return folowee; }

protected:
    virtual void InitInternal() {}

    /// Closes once when the anchor has gone: a fade-out that runs over several frames is not started again.
    void LateUpdate() override {
        if (HasAnchor()) {
            Place();
        } else if (!lost) {
            lost = true;
            Close();
        }
    }

private:
    bool HasAnchor() const { return folowee != nullptr && folowee->GetAnchor().has_value(); }
    void Place() {
        if (!HasAnchor()) {
            return;
        }
        if (const std::optional<Engine::Vector3> place = Detail::CanvasPlace(canvas, *folowee->GetAnchor())) {
            GetTransform().SetLocalPosition(*place);
        }
    }

    T* folowee = nullptr;
    const Engine::Canvas* canvas = nullptr;
    bool lost = false;
};

enum class SimDevice : std::int32_t { None = 0, IPhoneX = 1 };

/// Fits its panel to the screen's safe area once, when created, letting it reach down to 40 pixels above the bottom
/// however tall the bottom inset.
class SafeAreaScaler final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SafeAreaScaler>& type) {
        type.Field("simulateDevice", &SafeAreaScaler::simulateDevice);
    }

    /// Only the developer's build simulates a device.
    SimDevice simulateDevice = SimDevice::None;

protected:
    void Created() override;
};

}  // namespace Kestrova::Vortane::Framework
