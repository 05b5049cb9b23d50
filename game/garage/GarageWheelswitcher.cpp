/*
 * Steps an index through the wheel models and rebuilds the car's four wheels from the chosen
 * prefab. Paging and direct choice both end in ShowWheelModel, which stores the index, updates the
 * paint window's material count, mounts the wheels and refreshes the menu. The new wheels'
 * materials go to the paint applier, so later painting acts on the model on show.
 */
#include "game/garage/GarageWheelswitcher.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/garage/ApplyWheelColor.h"
#include "game/garage/PaintMaterials.h"
#include "game/garage/UiMainMenuManager.h"

void GarageWheelswitcher::Start() {
    if (ApplyWheelColor* paint = applyWheelColor.get()) paint->UpdateWheelTotalMaterials(TotalMaterials());
}

void GarageWheelswitcher::ChangeWheelsForward() {
    const int m = static_cast<int>(wheelPrefabs.size());
    if (m > 0) ShowWheelModel((currentWheelIndex + 1) % m);
}

void GarageWheelswitcher::ChangeWheelsBackward() {
    const int m = static_cast<int>(wheelPrefabs.size());
    // Adding m before the remainder keeps the value from going negative: with 4 models, index 0
    // gives (0 + 4 - 1) % 4 = 3.
    if (m > 0) ShowWheelModel((currentWheelIndex + m - 1) % m);
}

void GarageWheelswitcher::ChangeWheelsByIndex(int index) { ShowWheelModel(index); }

void GarageWheelswitcher::ShowWheelModel(int index) {
    // Stored first, because both TotalMaterials and ChangeWheels read the current index and take
    // no argument.
    currentWheelIndex = index;
    if (ApplyWheelColor* paint = applyWheelColor.get()) paint->UpdateWheelTotalMaterials(TotalMaterials());
    ChangeWheels();
    if (UiMainMenuManager* ui = uiMainMenuManager.get()) ui->UiGeneralDataRefresh();
}

int GarageWheelswitcher::TotalMaterials() const {
    const bool listed = currentWheelIndex >= 0 && currentWheelIndex < static_cast<int>(wheelTotalMaterials.size());
    return listed ? wheelTotalMaterials[currentWheelIndex] : 0;
}

void GarageWheelswitcher::ChangeWheels() {
    std::array<eng::Transform*, 4> pivots{};
    for (std::size_t i = 0; i < pivots.size(); ++i) {
        // All four pivots are looked up before any wheel is touched, so a car lacking one is left
        // whole and not half changed.
        eng::GameObject* pivot = world().Find(wheelPivotNames[i]);
        // A model without wheel pivots (a showroom shell) keeps the wheels it has.
        if (!pivot) return;
        pivots[i] = &pivot->transform();
    }
    const bool listed = currentWheelIndex >= 0 && currentWheelIndex < static_cast<int>(wheelPrefabs.size());
    // Also checked before the first wheel is destroyed, so an index outside the list leaves the
    // old wheels mounted.
    if (!BF_ASSERT(listed, "GarageWheelswitcher: no wheel model " + std::to_string(currentWheelIndex))) return;
    for (eng::Transform* pivot : pivots) {
        if (pivot->childCount() > 0) world().Destroy(pivot->GetChild(0)->gameObject());
        eng::GameObject& wheel = world().Instantiate(wheelPrefabs[currentWheelIndex], pivot);
        wheel.transform().SetLocalPosition({});
        wheel.transform().SetLocalRotation(eng::Quaternion::identity());
        wheel.transform().SetLocalScale(eng::Vector3::one());
        if (ApplyWheelColor* paint = applyWheelColor.get())
            if (const auto* materials = wheel.GetComponent<PaintMaterials>())
                paint->TakeMaterials(materials->materials);
    }
}
