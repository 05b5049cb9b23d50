/*
 * Looks up the selected car in the data controller's list, checking the index first, and words the
 * reason when there is none.
 */
#include "game/vehicle/SelectedCar.h"

#include "game/state/DataController.h"

const CarData* SelectedCar::Of(DataController* data) {
    if (!data) return nullptr;
    const int index = data->SelectedCarIndex();
    // Points into the controller's own list, not at a copy.
    return data->IsValidCarIndex(index) ? &data->gameData.carDataList[static_cast<std::size_t>(index)] : nullptr;
}

std::string SelectedCar::Missing(DataController* data) {
    if (!data) return "Data Controller not found";
    return "carSelected " + std::to_string(data->gameData.progressData.carSelected) + " names no car of the record";
}
