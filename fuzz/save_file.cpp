// The save file as the game reads it at start: parsed, with every member
// of another kind noted, then brought within the new player's lists. What
// is read must write out and read back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/state/GameData.h"
#include "game/state/RecordRepair.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<std::string> mismatches;
    std::optional<GameData> record = GameData::FromText(text, error, mismatches);
    if (!record) return 0;
    GameData initial;
    initial.carDataList.resize(2);
    initial.carDataList[0].wheelColor.resize(2);
    initial.progressData.minigameLevelsCompleted.assign(4, 0);
    RecordRepair::Repair(*record, initial);
    std::vector<std::string> again;
    std::optional<GameData> back = GameData::FromText(record->ToText(true), error, again);
    if (!back || !again.empty() || !(*back == *record)) std::abort();
    return 0;
}
