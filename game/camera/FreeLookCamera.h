#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace eng {
class OrbitCamera;
}

// Turns the orbit cameras with the look stick. The input is smoothed, and
// only its larger axis turns the cameras in a frame, so a diagonal flick
// swings the view around or up and down, never both at once. With
// `recenter` set, once the stick has been let go for `recenterWait`
// seconds the cameras swing back to the centre of both axes (behind the
// car), `recenterRate` of the way per second; without it they stay where
// they were turned to. The look input is given by the scene that places
// the cameras (the car's look stick); with none the stick reads as let go.
class FreeLookCamera : public eng::Component {
public:
    std::vector<eng::Handle<eng::OrbitCamera>> cameras;
    float cameraLookSpeedHorizontal = 1.0f;
    float cameraLookSpeedVertical = 1.0f;
    float smoothingFactor = 5.0f;
    eng::Vector2 smoothedDelta;
    bool recenter = false;
    float recenterWait = 0.6f;
    float recenterRate = 4.0f;

    std::function<eng::Vector2()> lookInput;

    void Update() override;

    // One frame of `dt` seconds with the look input `look`.
    void Look(eng::Vector2 look, float dt);

private:
    void Recenter(eng::Vector2 look, float dt);

    float released_ = 0.0f;  // seconds since the stick was let go
};
