#pragma once

#include <string>

struct CarData;
class DataController;

// The car the player has selected in the saved record, for the parts of
// the car that size themselves by its upgrades.
class SelectedCar {
public:
    // The selected car of `data` (the first car when the selection names
    // none), or null when there is no data controller or no car at all.
    static const CarData* Of(DataController* data);
    // Why Of found no car, for a warning: no data controller, or the
    // selected index that names no car.
    static std::string Missing(DataController* data);
};
