#include "game/vehicle/SelectedCar.h"

#include "game/state/DataController.h"

const CarData* SelectedCar::Of(DataController* data) {
    if (!data) return nullptr;
    const int index = data->SelectedCarIndex();
    return data->IsValidCarIndex(index) ? &data->gameData.carDataList[static_cast<std::size_t>(index)] : nullptr;
}
