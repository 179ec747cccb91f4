#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/interface_input.h"
#include "engine/ui/rect_transform.h"
#include "rects.h"
#include "support/test_world.h"

namespace Engine::Testing {

/// A screen canvas at the reference size, so that reference pixels are screen pixels, with the input feeding the
/// interface's controls through the frames of a test world.
class InterfaceFixture : public ::testing::Test {
protected:
    InterfaceFixture() { input.Attach(app.loop); }

    Object& AddRect(std::string name, Object& parent, Vector2 at, Vector2 size) {
        return AddCornerRect(app.world, std::move(name), parent, at, size);
    }
    /// As AddRect, with a graphic that takes raycasts.
    Object& AddTarget(std::string name, Object& parent, Vector2 at, Vector2 size) {
        Object& object = AddRect(std::move(name), parent, at, size);
        object.AddComponent<Graphic>();
        return object;
    }

    void Pointer(PointerEvent::Kind kind, Vector2 position, PointerDevice device = PointerDevice::Mouse,
                 std::int64_t finger = 0, MouseButton button = MouseButton::Left) {
        input.Queue(
            PointerEvent{.kind = kind, .device = device, .position = position, .button = button, .finger = finger});
    }
    /// A press and a release a frame later, as the mouse gives them.
    void Tap(Vector2 position) {
        Pointer(PointerEvent::Kind::Down, position);
        app.Frames();
        Pointer(PointerEvent::Kind::Up, position);
        app.Frames();
    }
    /// A press at `from`, a move a frame for `steps` frames, and a release at `to`.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        Pointer(PointerEvent::Kind::Down, from);
        app.Frames();
        for (int step = 1; step <= steps; ++step) {
            Pointer(PointerEvent::Kind::Move, glm::mix(from, to, static_cast<float>(step) / steps));
            app.Frames();
        }
        Pointer(PointerEvent::Kind::Up, to);
        app.Frames();
    }

    Interface ui;
    TestWorld app;
    Input input{app.GetClock()};
    InterfaceInput pointer{ui, input};
    Object& canvasObject = app.world.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
};

}  // namespace Engine::Testing
