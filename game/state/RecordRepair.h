#pragma once

#include <string>
#include <vector>

#include "game/state/GameData.h"

// Fills a loaded record in where it lacks what the game's lists need,
// measured against a new player's record: cars missing from an older save
// are added as a new player has them, and so are missing wheel colours and
// minigame levels. Nothing stored is ever dropped: cars, wheel colours and
// levels beyond the new player's lists are carried through unchanged (a
// newer build or another device may know them), and a selected car or
// wheel that has no model here is left as stored; the data controller
// falls back to the first model where it uses one. Values that would do
// harm are brought back within bounds: upgrades beyond their slots, a
// negative minigame level, a farming bonus below 1 (it would take coins).
class RecordRepair {
public:
    // Repairs `record` in place and returns one line per repair made.
    static std::vector<std::string> Repair(GameData& record, const GameData& initial);

private:
    static void FillCarList(GameData& record, const GameData& initial, std::vector<std::string>& notes);
    static void RepairCar(CarData& car, const CarData& initial, int index, std::vector<std::string>& notes);
    static void RepairProgress(ProgressData& p, const ProgressData& initial, std::vector<std::string>& notes);
};
