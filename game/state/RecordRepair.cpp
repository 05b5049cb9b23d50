#include "game/state/RecordRepair.h"

#include <algorithm>

namespace {

std::string Car(int index) { return "car " + std::to_string(index) + ": "; }

}  // namespace

std::vector<std::string> RecordRepair::Repair(GameData& record, const GameData& initial, int wheelModelCount) {
    std::vector<std::string> notes;
    RepairCarList(record, initial, notes);
    const std::size_t paired = std::min(record.carDataList.size(), initial.carDataList.size());
    for (std::size_t i = 0; i < paired; ++i)
        RepairCar(record.carDataList[i], initial.carDataList[i], static_cast<int>(i), wheelModelCount, notes);
    RepairProgress(record.progressData, initial.progressData, static_cast<int>(record.carDataList.size()), notes);
    return notes;
}

void RecordRepair::RepairCarList(GameData& record, const GameData& initial, std::vector<std::string>& notes) {
    auto& cars = record.carDataList;
    const std::size_t want = initial.carDataList.size();
    // With no cars to measure against there is nothing to repair by, and
    // dropping the player's cars would lose them.
    if (cars.size() == want || want == 0) return;
    notes.push_back("the record has " + std::to_string(cars.size()) + " cars, the garage " + std::to_string(want));
    if (cars.size() > want) cars.resize(want);
    for (std::size_t i = cars.size(); i < want; ++i) cars.push_back(initial.carDataList[i]);
}

void RecordRepair::RepairCar(CarData& car, const CarData& initial, int index, int wheelModelCount,
                             std::vector<std::string>& notes) {
    if (wheelModelCount > 0 && (car.wheelSelected < 0 || car.wheelSelected >= wheelModelCount)) {
        notes.push_back(Car(index) + "wheel " + std::to_string(car.wheelSelected) + " does not exist");
        car.wheelSelected = std::clamp(initial.wheelSelected, 0, wheelModelCount - 1);
    }
    if (car.wheelColor.size() != initial.wheelColor.size()) {
        notes.push_back(Car(index) + std::to_string(car.wheelColor.size()) + " wheel colours instead of " +
                        std::to_string(initial.wheelColor.size()));
        const std::size_t kept = std::min(car.wheelColor.size(), initial.wheelColor.size());
        car.wheelColor.resize(kept);
        car.wheelColor.insert(car.wheelColor.end(), initial.wheelColor.begin() + kept, initial.wheelColor.end());
    }
    if (car.currentEngineUpgrades > car.maxEngineUpgrades) {
        notes.push_back(Car(index) + "more engine upgrades than slots");
        car.currentEngineUpgrades = car.maxEngineUpgrades;
    }
    if (car.currentNitroUpgrades > car.maxNitroUpgrades) {
        notes.push_back(Car(index) + "more nitro upgrades than slots");
        car.currentNitroUpgrades = car.maxNitroUpgrades;
    }
}

void RecordRepair::RepairProgress(ProgressData& p, const ProgressData& initial, int carCount,
                                  std::vector<std::string>& notes) {
    if (carCount > 0 && (p.carSelected < 0 || p.carSelected >= carCount)) {
        notes.push_back("selected car " + std::to_string(p.carSelected) + " does not exist");
        p.carSelected = std::clamp(initial.carSelected, 0, carCount - 1);
    }
    auto& levels = p.minigameLevelsCompleted;
    const std::size_t want = initial.minigameLevelsCompleted.size();
    if (want > 0 && levels.size() != want) {
        notes.push_back(std::to_string(levels.size()) + " minigame levels instead of " + std::to_string(want));
        levels.resize(want, 0);
    }
    for (int& level : levels)
        if (level < 0) {
            notes.push_back("a negative minigame level");
            level = 0;
        }
}
