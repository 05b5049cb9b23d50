/*
 * Keeps the active vehicle as an index into the list, starting at -1 for none, and reports each
 * accepted selection to listeners.
 */
#include "engine/vehicle/VehicleManager.h"

namespace eng {

VehicleController* VehicleManager::activeVehicle() const {
    if (active_ < 0 || active_ >= static_cast<int>(vehicles.size())) return nullptr;
    return vehicles[static_cast<std::size_t>(active_)].get();
}

void VehicleManager::SelectVehicle(int index) {
    if (index < 0 || index >= static_cast<int>(vehicles.size())) return;
    // Stored before the event, so listeners that query the manager see the new vehicle.
    active_ = index;
    activeVehicleChanged.Invoke(activeVehicle());
}

void VehicleManager::SelectNextVehicle() {
    const int n = static_cast<int>(vehicles.size());
    if (n > 0) SelectVehicle(active_ < 0 ? 0 : (active_ + 1) % n);
}

void VehicleManager::SelectPreviousVehicle() {
    const int n = static_cast<int>(vehicles.size());
    // Adding n avoids a negative remainder: from 0 of 3, 2 % 3 selects the last.
    if (n > 0) SelectVehicle(active_ < 0 ? n - 1 : (active_ - 1 + n) % n);
}

}  // namespace eng
