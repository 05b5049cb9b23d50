#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace eng {
class OrbitCamera;
}

// Switches between the garage's camera sets: after a switch exactly the
// chosen set is active (none for an index outside the list), its orbit
// camera back at the set's start values (x around the car, y the height).
class GarageCameraController : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> gameObjects;
    // Per set; an empty element is a set without an orbit camera.
    std::vector<eng::Handle<eng::OrbitCamera>> freeLookCamera;
    std::vector<eng::Vector2> initXyValues;

    void Awake() override;
    void ActivateObjectByIndex(int index);
    void SetXYAxisValue(int cameraIndex, float Xvalue, float Yvalue);

private:
    void ResetCamera(int index);
};
