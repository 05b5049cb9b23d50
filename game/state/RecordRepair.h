#pragma once

#include <string>
#include <vector>

#include "game/state/GameData.h"

// Brings a loaded record back within what the game's lists allow, measured
// against a new player's record: as many cars (cars missing from an older
// save are added as a new player has them, cars beyond the garage's list
// are dropped), a selected car and wheels that exist, as many wheel
// colours per car, one level per minigame, upgrades within their slots.
// Everything that already fits is left exactly as it was; what the new
// player's record does not describe (no cars, no minigames) is not judged.
class RecordRepair {
public:
    // Repairs `record` in place and returns one line per repair made.
    static std::vector<std::string> Repair(GameData& record, const GameData& initial, int wheelModelCount);

private:
    static void RepairCarList(GameData& record, const GameData& initial, std::vector<std::string>& notes);
    static void RepairCar(CarData& car, const CarData& initial, int index, int wheelModelCount,
                          std::vector<std::string>& notes);
    static void RepairProgress(ProgressData& p, const ProgressData& initial, int carCount,
                               std::vector<std::string>& notes);
};
