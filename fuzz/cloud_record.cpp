// The cloud saved game's record: compact JSON decoded into a record. A
// decoded record encodes and decodes to itself, so a record that went
// through the cloud once comes back unchanged every later time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/state/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<std::string> mismatches;
    std::optional<GameData> record = GameData::FromText(text, error, mismatches);
    if (!record) return 0;
    const std::string compact = record->ToText(false);
    std::optional<GameData> back = GameData::FromText(compact, error, mismatches);
    if (!back || back->ToText(false) != compact) std::abort();
    return 0;
}
