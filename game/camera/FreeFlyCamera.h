#pragma once

#include "engine/core/Component.h"

// A camera that flies where the watcher steers it, for looking at a
// replay from anywhere: W A S D (or the arrows) and the left stick move
// it along its view, E and Q (or the triggers) lift and lower it, the
// mouse and the right stick turn it. It moves by the frame's own length,
// so it flies alike at every replay speed and while the replay stands.
class FreeFlyCamera : public eng::Component {
public:
    float speed = 18.0f;         // metres per second
    float turnSpeed = 110.0f;    // degrees per second at full stick
    float mouseDegrees = 0.15f;  // degrees per pixel
    float pitchLimit = 85.0f;

    // Takes over from `from`'s place and view.
    void StartFrom(const eng::Transform& from);
    void Update() override;

private:
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};
