/*
 * Sums keyboard, mouse and all gamepads into one move, lift and look per frame, turns the camera
 * first and then moves it along its new axes. StartFrom seeds the yaw and pitch that Update then
 * carries on from.
 */
#include "game/camera/FreeFlyCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace {

using eng::Key;
using eng::Vector2;
using eng::Vector3;

// Opposite keys cancel to 0, and holding both keys of one side still counts as 1.
float KeyAxis(const eng::InputSystem& input, Key plus, Key plusToo, Key minus, Key minusToo) {
    return (input.GetKey(plus) || input.GetKey(plusToo) ? 1.0f : 0.0f) -
           (input.GetKey(minus) || input.GetKey(minusToo) ? 1.0f : 0.0f);
}

}  // namespace

void FreeFlyCamera::StartFrom(const eng::Transform& from) {
    transform().SetPositionAndRotation(from.position(), from.rotation());
    const Vector3 f = from.forward();
    // Recovers the angles in degrees from the view direction. Pitch is negated because a positive
    // pitch looks down. Roll is not kept, so the first Update levels the view.
    yaw_ = std::atan2(f.x, f.z) * 57.29578f;
    pitch_ = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * 57.29578f;
}

void FreeFlyCamera::Update() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return;
    const float dt = world().clock().wallDeltaTime;
    const eng::InputState& state = input->state();
    Vector2 move{KeyAxis(*input, Key::D, Key::RightArrow, Key::A, Key::LeftArrow),
                 KeyAxis(*input, Key::W, Key::UpArrow, Key::S, Key::DownArrow)};
    float lift = KeyAxis(*input, Key::E, Key::E, Key::Q, Key::Q);
    Vector2 look{state.mouse.delta.x * mouseDegrees, state.mouse.delta.y * mouseDegrees};
    for (const eng::Gamepad& pad : state.gamepads) {
        move = move + pad.leftStick;
        lift += pad.rightTrigger - pad.leftTrigger;
        // A stick is a rate and needs dt; the mouse delta is already this frame's movement.
        look = look + Vector2{pad.rightStick.x, -pad.rightStick.y} * (turnSpeed * dt);
    }
    yaw_ += look.x;
    pitch_ = std::clamp(pitch_ + look.y, -pitchLimit, pitchLimit);
    transform().SetEulerAngles({pitch_, yaw_, 0.0f});
    // Clamping each axis after summing stops keys and stick together from exceeding full speed on
    // it.
    const Vector3 step = transform().forward() * std::clamp(move.y, -1.0f, 1.0f) +
                         transform().right() * std::clamp(move.x, -1.0f, 1.0f) +
                         Vector3::up() * std::clamp(lift, -1.0f, 1.0f);
    transform().SetPosition(transform().position() + step * (speed * dt));
}
