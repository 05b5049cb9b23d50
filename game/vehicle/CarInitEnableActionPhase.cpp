/*
 * Brings the car into the scene in a fixed order: choose a template, spawn it, make it the active
 * vehicle, then swap its wheels. The later steps find the car through currentCar_, which the spawn
 * sets, and the wheel choice comes from the data controller.
 */
#include "game/vehicle/CarInitEnableActionPhase.h"

#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleManager.h"
#include "game/state/DataController.h"

void CarInitEnableActionPhase::Start() {
    dataController = DataController::instance;
    DataController* data = dataController.get();
    // This has to run before the template is chosen, since the next line reads the controller's
    // selection again and falls back to the default if there is still none.
    if (data && !data->CarPrefabSelected && !recordCarModels.empty())
        data->TakeModels(recordCarModels, recordWheelModels);
    const eng::Prefab& prefab = data && data->CarPrefabSelected ? data->CarPrefabSelected : defaultCarPrefab;
    if (!prefab) {
        eng::Log::Error("CarInitEnableActionPhase: no car template to spawn");
        // Ending here leaves currentCar() null and carCreated unraised.
        return;
    }
    SpawnCar(prefab);
    MakeActiveVehicle();
    ChangeWheels();
}

void CarInitEnableActionPhase::SpawnCar(const eng::Prefab& prefab) {
    eng::GameObject& car = world().Instantiate(prefab);
    if (const eng::Transform* spawn = initSpawnPoint.get())
        car.transform().SetPositionAndRotation(spawn->position(), spawn->rotation());
    else
        eng::Log::Warning("CarInitEnableActionPhase: no spawn point; the car starts at the origin");
    // Set before the event, so a listener can already use currentCar(). The car still has its
    // template's wheels at that moment and is not yet in the manager's list.
    currentCar_ = &car;
    carCreated.Invoke(car);
}

void CarInitEnableActionPhase::MakeActiveVehicle() {
    eng::VehicleManager* manager = vehicleManager.get();
    eng::GameObject* car = currentCar_.get();
    if (!BF_ASSERT(manager, "CarInitEnableActionPhase: no VehicleManager to drive the car") || !car) return;
    // Only slot 0 is replaced; vehicles further down the list stay.
    if (manager->vehicles.empty()) manager->vehicles.resize(1);
    manager->vehicles[0] = car->GetComponent<eng::VehicleController>();
    manager->SelectVehicle(0);
}

void CarInitEnableActionPhase::ChangeWheels() {
    eng::GameObject* car = currentCar_.get();
    const DataController* data = dataController.get();
    if (!car) return;
    // A run that skipped the garage has no wheel chosen; the car keeps the
    // wheels of its template.
    if (!data || !data->WheelPrefabSelected) return;
    // The pivots are gathered before any wheel is touched, so one missing name leaves the whole
    // template set in place instead of a mixed one.
    std::vector<eng::Transform*> pivots;
    for (const std::string& name : wheelPivotNames) {
        eng::Transform* pivot = car->transform().Find(name);
        if (!pivot) {
            eng::Log::Error("Wheel pivot not found: " + name);
            return;
        }
        pivots.push_back(pivot);
    }
    for (eng::Transform* pivot : pivots) {
        if (pivot->childCount() > 0) world().Destroy(pivot->GetChild(0)->gameObject());
        eng::GameObject& wheel = world().Instantiate(data->WheelPrefabSelected, pivot);
        wheel.transform().SetLocalPosition({});
        wheel.transform().SetLocalRotation(eng::Quaternion::identity());
        wheel.transform().SetLocalScale(eng::Vector3::one());
    }
}
