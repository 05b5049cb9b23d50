#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"

class DataController;
namespace eng {
class GameObject;
class Transform;
class VehicleManager;
}  // namespace eng

// Puts the selected car into the action phase: a copy of the data
// controller's selected car at the spawn point, made the vehicle manager's
// first and active vehicle, with the selected wheels on its four pivots.
class CarInitEnableActionPhase : public eng::Component {
public:
    eng::Handle<eng::Transform> initSpawnPoint;
    eng::Handle<eng::VehicleManager> vehicleManager;
    std::array<std::string, 4> wheelPivotNames{"Pivot FL Wheel", "Pivot FR Wheel", "Pivot RR Wheel", "Pivot RL Wheel"};
    // The car for a run that did not come through the garage, which is
    // what selects the car's template.
    eng::Prefab defaultCarPrefab;
    // When set, a run that did not come through the garage takes the car
    // and wheels its record selects among these, as the garage gives them
    // (the replay of a run that began there); else it drives the default.
    std::vector<eng::Prefab> recordCarModels;
    std::vector<eng::Prefab> recordWheelModels;
    // Raised with the new car, for the scene's cameras to follow it.
    eng::Event<eng::GameObject&> carCreated;

    void Start() override;
    void ChangeWheels();

    eng::GameObject* currentCar() const { return currentCar_.get(); }

private:
    void SpawnCar(const eng::Prefab& prefab);
    void MakeActiveVehicle();

    eng::Handle<DataController> dataController;
    eng::Handle<eng::GameObject> currentCar_;
};
