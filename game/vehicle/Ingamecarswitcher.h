#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"

namespace eng {
class GameObject;
class Text;
class VehicleCameraController;
class VehicleManager;
class VehicleTelemetry;
}  // namespace eng

// A scene tool for trying cars: the arrow keys swap the car in play for
// the next or previous model, in place, and point the vehicle manager, the
// telemetry display and the chase camera at it. Each car template drives
// itself through its own input component, so there is no input target to
// move.
class Ingamecarswitcher : public eng::Component {
public:
    std::vector<eng::Prefab> modelPrefabs;
    eng::Handle<eng::Text> modelNameText;
    int currentIndex = 0;
    eng::Handle<eng::GameObject> currentModel;
    eng::Handle<eng::VehicleManager> vehicleManager;
    eng::Handle<eng::VehicleTelemetry> telemetry;
    eng::Handle<eng::VehicleCameraController> cameraController;

    void Start() override;
    void Update() override;
    // +1 the next model, -1 the previous one.
    void SwitchModel(int direction);

private:
    void ShowName();
    void RetargetTo(eng::GameObject& model, int direction);
};
