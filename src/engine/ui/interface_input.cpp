/*
 * Turns input events into calls on the controls under the pointer and on the selected one. Hear
 * lets one pointer lead a gesture and passes it through Press, Move and Release, while keys and
 * text go to the selection. Press picks the targets by climbing from the topmost graphic, and they
 * hold until the gesture ends or a drag takes over. Callbacks can change targets and selection, so
 * the code updates its state before many of them and looks targets up again afterwards.
 */
#include "engine/ui/interface_input.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"

namespace Engine {
namespace {

InterfaceInput* current = nullptr;

/// The first enabled handler on the object or above it, on active objects.
template <class Handler>
Handler* FindUp(const Object* object) {
    for (const Object* at = object; at != nullptr; at = at->GetParent()) {
        // An inactive object is passed over, but the climb goes on to its parents.
        if (!at->IsActive()) {
            continue;
        }
        for (const auto& component : at->GetComponents()) {
            // Handlers are interfaces beside Component, so only a dynamic cast can get from one to
            // the other.
            if (auto* handler = dynamic_cast<Handler*>(component.get()); handler != nullptr && component->IsEnabled()) {
                return handler;
            }
        }
    }
    return nullptr;
}

template <class Handler>
Handler* As(const Ref<Component>& target) {
    return dynamic_cast<Handler*>(target.Get());
}

template <class Handler>
Ref<Component> ToRef(Handler* handler) {
    return Ref<Component>(dynamic_cast<Component*>(handler));
}

/// Runs a control's callback so that an error in it is logged and the gesture goes on.
template <class Call>
void Deliver(Call&& call) {
    Log::Guard(std::forward<Call>(call));
}

}  // namespace

InterfaceInput::InterfaceInput(Interface& interface, Input& events) : ui(interface), input(events), previous(current) {
    current = this;
    // The subscription is keyed by this object and captures it, so the destructor has to remove
    // it.
    input.Applied.Add(this, [this](const InputEvent& event) { Hear(event); });
}

InterfaceInput::~InterfaceInput() {
    input.Applied.RemoveAll(this);
    if (current == this) {
        current = previous;
    }
}

InterfaceInput* InterfaceInput::TryCurrent() {
    return current;
}

Object* InterfaceInput::GetSelected() const {
    Component* component = selected.Get();
    return component != nullptr ? &component->GetObject() : nullptr;
}

void InterfaceInput::SetSelected(Object* object) {
    // An object without a select handler counts as null and just clears the selection.
    SelectHandler* next = object != nullptr ? object->GetComponent<SelectHandler>() : nullptr;
    // Pressing the selected control again changes nothing, so a text field goes on editing.
    if (As<SelectHandler>(selected) == next) {
        return;
    }
    if (auto* old = As<SelectHandler>(selected)) {
        // Cleared before the callback, so a control that asks for the selection in OnDeselect no
        // longer finds itself. InputField::EndEdit makes that check.
        selected.Reset();
        Deliver([old] { old->OnDeselect(); });
    }
    // Set before OnSelect, so the callback already sees the new selection.
    selected = ToRef(next);
    if (next != nullptr) {
        Deliver([next] { next->OnSelect(); });
    }
}

void InterfaceInput::Hear(const InputEvent& event) {
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        const bool mouse = pointer->device == PointerDevice::Mouse;
        // Only the left mouse button makes gestures; moves pass whatever button they carry.
        if (mouse && pointer->kind != PointerEvent::Kind::Move && pointer->button != MouseButton::Left) {
            return;
        }
        // One device at a time: the mouse while no finger leads the gesture, or the finger that leads it.
        const bool ours = pressed ? (mouse ? !finger : finger == pointer->finger) : true;
        // While finger 1 leads, finger 2 and the mouse are dropped. While the mouse leads,
        // `finger` is empty and equals no finger's number.
        if (!ours) {
            return;
        }
        switch (pointer->kind) {
            case PointerEvent::Kind::Down:
                if (!pressed) {
                    finger = mouse ? std::nullopt : std::optional(pointer->finger);
                    Press(pointer->position);
                }
                break;
            case PointerEvent::Kind::Move:
                if (pressed) {
                    Move(pointer->position);
                }
                break;
            case PointerEvent::Kind::Up:
                if (pressed) {
                    Release(pointer->position);
                }
                break;
        }
    } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
        if (auto* handler = As<SelectHandler>(selected)) {
            Deliver([handler, key] { handler->OnKey(*key); });
        }
    } else if (const auto* text = std::get_if<TextEvent>(&event)) {
        if (auto* handler = As<SelectHandler>(selected)) {
            Deliver([handler, text] { handler->OnText(text->text); });
        }
    }
}

const Object* InterfaceInput::FindTop(Vector2 position) const {
    const std::vector<InterfaceHit> hits = ui.Raycast(position);
    // Only the topmost hit counts, so a graphic without handlers still shields what lies beneath
    // it, unless a parent of its own handles the event.
    return hits.empty() ? nullptr : &hits.front().graphic->GetObject();
}

void InterfaceInput::Press(Vector2 position) {
    pressed = true;
    dragging = false;
    data = {.position = position, .pressPosition = position, .delta = Vector2(0.0F)};
    const Object* top = FindTop(position);
    // Each kind of handler is searched for separately, so they can sit on different objects: a
    // button may take the press while the list around it takes the drag.
    pressTarget = ToRef(FindUp<PressHandler>(top));
    dragTarget = ToRef(FindUp<DragHandler>(top));
    Component* select = ToRef(FindUp<SelectHandler>(top)).Get();
    // A press where nothing can be selected clears the selection, which ends the editing of a text
    // field. This happens before the pressed control hears of the press.
    SetSelected(select != nullptr ? &select->GetObject() : nullptr);
    if (auto* handler = As<PressHandler>(pressTarget)) {
        Deliver([handler, this] { handler->OnPointerDown(data); });
    }
    if (auto* handler = As<DragHandler>(dragTarget)) {
        Deliver([handler, this] { handler->OnDragPressed(data); });
        // Such a handler begins without waiting for the distance in Move, and the press target
        // keeps its press.
        if (handler->DragsAtOnce()) {
            dragging = true;
            Deliver([handler, this] { handler->OnBeginDrag(data); });
        }
    }
}

void InterfaceInput::Move(Vector2 position) {
    // Taken before the position is overwritten: from (10, 10) to (13, 14) the delta is (3, 4).
    data.delta = position - data.position;
    data.position = position;
    auto* drag = As<DragHandler>(dragTarget);
    if (drag == nullptr) {
        return;
    }
    // Measured from the press and not from the last move, so small steps add up. With a limit of
    // 10 pixels, three steps of 4 in one direction begin the drag at the third, at 12.
    if (!dragging && glm::distance(position, data.pressPosition) > input.GetTapLimits().GetMaxPixels()) {
        dragging = true;
        Deliver([drag, this] { drag->OnBeginDrag(data); });
        // The drag takes the gesture from a control below it, which lets go without a click.
        Component* press = pressTarget.Get();
        // When one object takes both press and drag, it keeps the press.
        if (press != nullptr && &press->GetObject() != &dragTarget->GetObject()) {
            auto* handler = As<PressHandler>(pressTarget);
            // Reset before the callback, so Release finds no press target and sends neither a
            // second pointer up nor a click.
            pressTarget.Reset();
            Deliver([handler, this] { handler->OnPointerUp(data); });
        }
    }
    if (dragging) {
        // Looked up again, because OnBeginDrag or OnPointerUp may have changed the target.
        if (auto* handler = As<DragHandler>(dragTarget)) {
            Deliver([handler, this] { handler->OnDrag(data); });
        }
    }
}

void InterfaceInput::Release(Vector2 position) {
    // The pointer can come up at a place no move reported. Handling that first lets a late drag
    // still take the press away before the click is decided.
    if (position != data.position) {
        Move(position);
    }
    if (auto* handler = As<PressHandler>(pressTarget)) {
        // A click needs the same handler under the release as under the press. This is settled
        // before OnPointerUp, which may change what lies there; the check after it makes sure that
        // the target is still the same.
        const bool click = FindUp<PressHandler>(FindTop(position)) == handler;
        Deliver([handler, this] { handler->OnPointerUp(data); });
        if (click && As<PressHandler>(pressTarget) == handler) {
            Deliver([handler, this] { handler->OnPointerClick(data); });
        }
    }
    // The end of the drag comes after the pointer up and any click.
    if (dragging) {
        if (auto* handler = As<DragHandler>(dragTarget)) {
            Deliver([handler, this] { handler->OnEndDrag(data); });
        }
    }
    EndGesture();
}

void InterfaceInput::EndGesture() {
    // The selection is left alone, so keys and text still reach the control after the pointer is
    // up.
    pressed = false;
    dragging = false;
    finger.reset();
    pressTarget.Reset();
    dragTarget.Reset();
}

}  // namespace Engine
