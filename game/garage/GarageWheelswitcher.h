#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"

class ApplyWheelColor;
class UiMainMenuManager;

// Pages through the wheel models and hangs the one on show on the four
// wheel pivots of the car on the platform. Paging only shows a model: the
// car's fitted wheels change when the player pays for them.
class GarageWheelswitcher : public eng::Component {
public:
    std::vector<eng::Prefab> wheelPrefabs;
    std::vector<int> wheelTotalMaterials;
    eng::Handle<ApplyWheelColor> applyWheelColor;
    eng::Handle<UiMainMenuManager> uiMainMenuManager;
    int currentWheelIndex = 0;
    const std::array<std::string, 4> wheelPivotNames{"Pivot FL Wheel", "Pivot FR Wheel", "Pivot RR Wheel",
                                                     "Pivot RL Wheel"};

    void Start() override;
    void ChangeWheelsForward();
    void ChangeWheelsBackward();
    void ChangeWheelsByIndex(int index);
    // Mounts model `currentWheelIndex` on the four pivots; a car without
    // one of them keeps its wheels.
    void ChangeWheels();

private:
    void ShowWheelModel(int index);
    int TotalMaterials() const;
};
