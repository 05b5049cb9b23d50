/*
 * Brings a loaded record up to the shape of a new player's and notes what was changed. The car
 * list is filled first, then the cars that have a counterpart are repaired one by one, then the
 * progress. The steps append to one shared list of notes, so its order follows the order of the
 * repairs.
 */
#include "game/state/RecordRepair.h"

#include <algorithm>

namespace {

std::string Car(int index) { return "car " + std::to_string(index) + ": "; }

// Appends what `list` lacks of `model`'s length from `model` itself.
template <class T>
bool FillFrom(std::vector<T>& list, const std::vector<T>& model) {
    if (list.size() >= model.size()) return false;
    // Copies the model's tail from the list's own length on: a list of 2 against a model of 5
    // gains the model's elements 2, 3 and 4, and its first two stay as they are.
    list.insert(list.end(), model.begin() + static_cast<std::ptrdiff_t>(list.size()), model.end());
    return true;
}

}  // namespace

std::vector<std::string> RecordRepair::Repair(GameData& record, const GameData& initial) {
    std::vector<std::string> notes;
    FillCarList(record, initial, notes);
    // After FillCarList the record has at least as many cars as the model, so this is the model's
    // count. With 7 stored cars against 5, cars 5 and 6 have nothing to be compared with and are
    // skipped.
    const std::size_t paired = std::min(record.carDataList.size(), initial.carDataList.size());
    for (std::size_t i = 0; i < paired; ++i)
        RepairCar(record.carDataList[i], initial.carDataList[i], static_cast<int>(i), notes);
    RepairProgress(record.progressData, initial.progressData, notes);
    return notes;
}

void RecordRepair::FillCarList(GameData& record, const GameData& initial, std::vector<std::string>& notes) {
    // Taken before the fill, because the note reports the old count.
    const std::size_t had = record.carDataList.size();
    if (FillFrom(record.carDataList, initial.carDataList))
        notes.push_back("the record has " + std::to_string(had) + " cars, the garage " +
                        std::to_string(initial.carDataList.size()) + "; the missing ones are added");
}

void RecordRepair::RepairCar(CarData& car, const CarData& initial, int index, std::vector<std::string>& notes) {
    const std::size_t colours = car.wheelColor.size();
    if (FillFrom(car.wheelColor, initial.wheelColor))
        notes.push_back(Car(index) + std::to_string(colours) + " wheel colours instead of " +
                        std::to_string(initial.wheelColor.size()) + "; the missing ones are added");
    // The limit is the record's own slot count, not the new player's: 5 upgrades with 3 slots
    // become 3.
    if (car.currentEngineUpgrades > car.maxEngineUpgrades) {
        notes.push_back(Car(index) + "more engine upgrades than slots");
        car.currentEngineUpgrades = car.maxEngineUpgrades;
    }
    if (car.currentNitroUpgrades > car.maxNitroUpgrades) {
        notes.push_back(Car(index) + "more nitro upgrades than slots");
        car.currentNitroUpgrades = car.maxNitroUpgrades;
    }
}

void RecordRepair::RepairProgress(ProgressData& p, const ProgressData& initial, std::vector<std::string>& notes) {
    auto& levels = p.minigameLevelsCompleted;
    const std::size_t had = levels.size();
    // The check matters because resize would also shorten a longer list and lose the levels stored
    // at its end.
    if (had < initial.minigameLevelsCompleted.size()) {
        notes.push_back(std::to_string(had) + " minigame levels instead of " +
                        std::to_string(initial.minigameLevelsCompleted.size()) + "; the missing ones start at 0");
        levels.resize(initial.minigameLevelsCompleted.size(), 0);
    }
    // Covers the whole list, including levels beyond the new player's. Two negative levels give
    // two identical notes.
    for (int& level : levels)
        if (level < 0) {
            notes.push_back("a negative minigame level");
            level = 0;
        }
    // Bounded from below only: 0 or -2 becomes 1, while a large bonus stays. The note is written
    // first so that it shows the old value.
    if (p.softCurrencyFarmingBonus < 1) {
        notes.push_back("farming bonus " + std::to_string(p.softCurrencyFarmingBonus) + " is below 1");
        p.softCurrencyFarmingBonus = 1;
    }
}
