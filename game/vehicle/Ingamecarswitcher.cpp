/*
 * Replaces the car in play when an arrow key goes down. SwitchModel destroys the current car,
 * creates the next template at the same place, then updates the name label and the objects that
 * follow the car. currentIndex and currentModel must move together, since the label is read by
 * index.
 */
#include "game/vehicle/Ingamecarswitcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleCameraController.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleManager.h"
#include "engine/vehicle/VehicleTelemetry.h"

void Ingamecarswitcher::Start() {
    if (!modelPrefabs.empty() && currentModel) ShowName();
}

void Ingamecarswitcher::Update() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return;
    if (input->GetKeyDown(eng::Key::RightArrow)) SwitchModel(1);
    if (input->GetKeyDown(eng::Key::LeftArrow)) SwitchModel(-1);
}

void Ingamecarswitcher::SwitchModel(int direction) {
    // With nothing to switch to, the car in play stays.
    if (modelPrefabs.empty()) return;
    eng::Vector3 position = transform().position();
    eng::Quaternion rotation = transform().rotation();
    // The pose is read before the old car is destroyed; without an old car the new one appears at
    // this object's own pose.
    if (eng::GameObject* old = currentModel.get()) {
        position = old->transform().position();
        rotation = old->transform().rotation();
        world().Destroy(*old);
    }
    const int count = static_cast<int>(modelPrefabs.size());
    // The remainder of a negative number is negative in C++, hence the added count: from index 0
    // of 3, direction -1 gives -1, then 2, the last model.
    currentIndex = ((currentIndex + direction) % count + count) % count;
    eng::GameObject& model = world().Instantiate(modelPrefabs[static_cast<std::size_t>(currentIndex)]);
    model.transform().SetPositionAndRotation(position, rotation);
    currentModel = &model;
    ShowName();
    RetargetTo(model, direction);
}

void Ingamecarswitcher::ShowName() {
    if (eng::Text* label = modelNameText.get())
        label->SetText(modelPrefabs[static_cast<std::size_t>(currentIndex)].name);
}

void Ingamecarswitcher::RetargetTo(eng::GameObject& model, int direction) {
    auto* controller = model.GetComponent<eng::VehicleController>();
    // The manager is told only the direction, not which model was created, so it steps through its
    // own selection.
    if (eng::VehicleManager* manager = vehicleManager.get())
        direction == 1 ? manager->SelectNextVehicle() : manager->SelectPreviousVehicle();
    if (eng::VehicleTelemetry* display = telemetry.get()) display->target = controller;
    if (eng::VehicleCameraController* camera = cameraController.get()) camera->target = &model.transform();
}
