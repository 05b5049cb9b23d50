#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/vehicle/VehicleController.h"

namespace eng {

// The drivable vehicles of a scene and which one is active. Selection
// wraps around the list; a slot whose vehicle is gone counts as empty but
// keeps its place, so indices stay stable. Listeners hear every change of
// the active vehicle (none when the list is empty).
class VehicleManager : public Component {
public:
    std::vector<Handle<VehicleController>> vehicles;

    int activeVehicleIndex() const { return active_; }
    VehicleController* activeVehicle() const;
    // An index outside the list is ignored.
    void SelectVehicle(int index);
    void SelectNextVehicle();
    void SelectPreviousVehicle();

    Event<VehicleController*> activeVehicleChanged;

private:
    int active_ = -1;
};

}  // namespace eng
