#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/input/input_event.h"

namespace Engine {

class Component;
class Input;
class Interface;
class Object;

/// Where the pointer is in one gesture, in screen pixels from the bottom left.
struct PointerEventData {
    Vector2 position{0.0F};
    Vector2 pressPosition{0.0F};
    /// The move since the previous event of the gesture.
    Vector2 delta{0.0F};
};

/// A control that takes presses: the first one on the object under the pointer or above it gets the press, and
/// a click when the pointer comes up over the same control without a drag having taken the gesture.
class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void OnPointerDown(const PointerEventData& pointer) = 0;
    virtual void OnPointerUp(const PointerEventData& pointer) = 0;
    virtual void OnPointerClick(const PointerEventData& pointer) = 0;
};

/// A control that follows the pointer while it is held: the first one under the pointer or above it. The drag
/// begins once the pointer strays beyond a tap's distance, or at once for a control that asks; a drag that begins
/// over another control's press takes the gesture from it, which then gets no click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// Whether the drag begins with the press rather than after the pointer strays.
    virtual bool DragsAtOnce() const { return false; }
    /// The press that may become a drag.
    virtual void OnDragPressed(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData& pointer) = 0;
    virtual void OnDrag(const PointerEventData& pointer) = 0;
    virtual void OnEndDrag(const PointerEventData& pointer) = 0;
};

/// A control that becomes the selected one when pressed, until a press lands elsewhere, and while selected hears
/// the keyboard: an input field, say.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnText(std::string_view) {}
    virtual void OnKey(const KeyEvent&) {}
};

/// Hands the pointer and the keyboard to the controls of the interface, straight from the input's events, so that
/// the controls work whatever the game's actions do; the game still hears every tap and can ask
/// `Interface::IsOverRaycastTarget`. One pointer is followed: the mouse's left button or the first finger down.
/// The topmost raycast target under a press decides which controls get it. Main thread only.
class InterfaceInput {
public:
    InterfaceInput(Interface& ui, Input& input);
    InterfaceInput(const InterfaceInput&) = delete;
    InterfaceInput& operator=(const InterfaceInput&) = delete;
    ~InterfaceInput();

    /// The one of the running application, or null.
    static InterfaceInput* TryCurrent();

    /// The selected control's object, or null.
    Object* GetSelected() const;
    /// Deselects the selected control and selects the first select handler on the object, or none.
    void SetSelected(Object* object);

    /// Whether a gesture is under way.
    bool IsPressed() const { return pressed; }

private:
    void Hear(const InputEvent& event);
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void EndGesture();
    /// The object of the topmost raycast target under the point, or null.
    const Object* FindTop(Vector2 position) const;

    Interface& ui;
    Input& input;
    bool pressed = false;
    bool dragging = false;
    /// The finger followed, for a gesture of the touch screen.
    std::optional<std::int64_t> finger;
    PointerEventData data;
    Ref<Component> pressTarget;
    Ref<Component> dragTarget;
    Ref<Component> selected;
    InterfaceInput* previous = nullptr;
};

}  // namespace Engine
