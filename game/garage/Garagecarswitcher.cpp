/*
 * Builds the car that stands on the garage platform and dresses it from its saved record. Start
 * and SwitchModel both go through CreateCar and then DressCar: the first instantiates the model
 * and hands its body materials to the paint applier, the second applies wheels, colours and
 * shadow. The order matters, since dressing works on the pivots and materials of the model just
 * created. The current index picks the prefab, the material count and the car record alike, so
 * those lists must keep the same order.
 */
#include "game/garage/Garagecarswitcher.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/garage/ApplyColor.h"
#include "game/garage/ApplyWheelColor.h"
#include "game/garage/GarageWheelswitcher.h"
#include "game/garage/PaintMaterials.h"
#include "game/garage/UiMainMenuManager.h"
#include "game/state/DataController.h"

void Garagecarswitcher::Start() {
    dataController = DataController::instance;
    DataController* data = dataController.get();
    if (!BF_ASSERT(data, "Garagecarswitcher: no data controller")) return;
    ShowModels(*data);
    // Comes from the saved game and is not checked here; CreateCar and DressCar each test it
    // against their own list.
    currentIndex = data->gameData.progressData.carSelected;
    CreateCar();
    DressCar();
    if (ApplyColor* paint = applyColor.get()) paint->UpdateBodyTotalMaterials(TotalMaterials());
}

void Garagecarswitcher::SwitchModel(int direction) {
    const int n = static_cast<int>(modelPrefabs.size());
    if (n == 0) return;
    // At once, so that the wheel pivots looked up below are the new car's.
    if (eng::GameObject* old = currentModel.get()) world().DestroyImmediate(*old);
    // The remainder in C++ keeps the sign of the left side, so n is added and the remainder taken
    // again: with 5 cars, index 0 and direction -1 give -1, then 4, then 4. Steps longer than the
    // list wrap too.
    currentIndex = ((currentIndex + direction) % n + n) % n;
    if (DataController* data = dataController.get()) data->newCarSelected(currentIndex);
    CreateCar();
    DressCar();
}

void Garagecarswitcher::ShowModels(DataController& data) const {
    const GarageWheelswitcher* wheels = garageWheelswitcher.get();
    BF_ASSERT(wheels, "Garagecarswitcher: no wheel switcher; the garage shows no wheel models");
    // Without a wheel switcher the cars are still handed over, with an empty wheel list.
    data.SetShowroomModels(modelPrefabs, wheels ? wheels->wheelPrefabs : std::vector<eng::Prefab>{});
}

int Garagecarswitcher::TotalMaterials() const {
    const bool listed = currentIndex >= 0 && currentIndex < static_cast<int>(carTotalMaterials.size());
    return listed ? carTotalMaterials[currentIndex] : 0;
}

void Garagecarswitcher::CreateCar() {
    ApplyColor* paint = applyColor.get();
    // Done before the range check, so a car without a model still updates the paint window's count
    // instead of leaving the previous car's.
    if (paint) paint->UpdateBodyTotalMaterials(TotalMaterials());
    // A record from a newer game may select a car this garage has no model
    // for: the data's fault, not the scene's, so it is logged and not asserted.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(modelPrefabs.size())) {
        eng::Log::Error("Garagecarswitcher: no model for car " + std::to_string(currentIndex));
        return;
    }
    eng::GameObject& model = world().Instantiate(modelPrefabs[currentIndex], platform.get());
    // On show it rides the platform instead of driving.
    if (auto* body = model.GetComponent<eng::Rigidbody>()) body->SetKinematic(true);
    // Set before the event is raised, so a listener that reads currentModel finds the new model
    // there.
    currentModel = &model;
    modelCreated.Invoke(model);
    if (paint)
        if (const auto* materials = model.GetComponent<PaintMaterials>()) paint->materials = materials->materials;
}

void Garagecarswitcher::DressCar() {
    DataController* data = dataController.get();
    // A model whose index has no car record stays on the platform undressed.
    if (!data || !data->IsValidCarIndex(currentIndex)) return;
    const CarData& car = data->gameData.carDataList[currentIndex];
    if (UiMainMenuManager* ui = uiMainMenuManager.get()) ui->UiCarDataRefresh();
    // Must come before the wheel colours are set. Mounting wheels carries the colours shown so far
    // over to the new materials, which here are the previous car's; RefreshWheelMaterials then
    // replaces them with this car's saved ones.
    if (GarageWheelswitcher* wheels = garageWheelswitcher.get()) wheels->ChangeWheelsByIndex(car.wheelSelected);
    if (ApplyColor* paint = applyColor.get()) paint->RefreshBodyMaterial(car.BodyColor, car.metallicSlider);
    if (ApplyWheelColor* paint = applyWheelColor.get()) paint->RefreshWheelMaterials(car.wheelColor);
    PlaceShadow(car.MenuShadowYoffset, car.menuShadowSizeOffset.x, car.menuShadowSizeOffset.y);
}

// The record's shadow offset is a distance along the car, so it goes to z.
void Garagecarswitcher::PlaceShadow(float z, float scaleX, float scaleZ) {
    eng::Transform* shadow = carShadow.get();
    if (!shadow) return;  // a platform without a drawn shadow
    const bool onPlatform = shadow->parent() && shadow->parent() == platform.get();
    eng::Vector3 position = onPlatform ? shadow->localPosition() : shadow->position();
    // Only z comes from the record; x and y stay as the scene placed them, in the platform's frame
    // or in the world's.
    position.z = z;
    if (onPlatform)
        shadow->SetLocalPosition(position);
    else
        shadow->SetPosition(position);
    const eng::Vector3 scale = shadow->localScale();
    // The shadow lies in x and z, so the record's second size goes to z and the height scale is
    // kept.
    shadow->SetLocalScale({scaleX, scale.y, scaleZ});
}
