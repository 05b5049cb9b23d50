#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AudioManager;
namespace eng {
class GameObject;
}

// Cycles the action phase's view through a list of camera objects, one
// active at a time, starting from the first.
class CameraSwitcher : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> cameras;
    int currentCameraIndex = 0;
    eng::Handle<AudioManager> audioManager;

    // Bound to the camera button: the next camera (after the last, the
    // first) takes over, with "Camera Change".
    void SwitchToNextCamera();

private:
    void SetCameraActive(int index, bool active);
};
