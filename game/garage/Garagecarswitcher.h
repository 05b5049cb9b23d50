#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"

class ApplyColor;
class ApplyWheelColor;
class DataController;
class GarageWheelswitcher;
class UiMainMenuManager;
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// The car on the garage platform: one model per car, in car-list order.
// Paging replaces the model and dresses the new one from its record with
// its saved wheels, paint and shadow, and makes it the selected car.
class Garagecarswitcher : public eng::Component {
public:
    std::vector<eng::Prefab> modelPrefabs;
    int currentIndex = 0;
    eng::Handle<eng::GameObject> currentModel;
    std::vector<int> carTotalMaterials;
    eng::Handle<ApplyColor> applyColor;
    eng::Handle<ApplyWheelColor> applyWheelColor;
    eng::Handle<GarageWheelswitcher> garageWheelswitcher;
    eng::Handle<UiMainMenuManager> uiMainMenuManager;
    eng::Handle<DataController> dataController;
    eng::Handle<eng::Transform> carShadow;
    // What the car stands on and turns with; the model is its child, and
    // the shadow's place is read in its frame when the shadow is its child
    // too. Empty: the model stands in the world where its template does.
    eng::Handle<eng::Transform> platform;
    // Raised with each new model, before it is dressed.
    eng::Event<eng::GameObject&> modelCreated;

    void Start() override;
    // Pages by `direction` cars, wrapping round at both ends.
    void SwitchModel(int direction);

private:
    void CreateCar();
    void DressCar();
    void PlaceShadow(float z, float scaleX, float scaleZ);
    // Hands the car and wheel models to the data controller, which takes
    // the selected car's for the action phase.
    void ShowModels(DataController& data) const;
    int TotalMaterials() const;
};
