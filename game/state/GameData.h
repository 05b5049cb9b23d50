#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/state/CarData.h"
#include "game/state/ProgressData.h"

// The whole saved record: every car, then the player-wide progress. Its
// JSON text has every member, always, in declaration order; reading fills a
// fresh record, so missing members keep their defaults and unknown ones are
// dropped. Members of the wrong kind keep their defaults too, and their
// places are reported (see JsonFieldReader).
struct GameData {
    // Far deeper than the record's own nesting (five levels), far shallower
    // than what overflows the stack.
    static constexpr int kMaxDepth = 32;

    std::vector<CarData> carDataList;
    ProgressData progressData;

    bool operator==(const GameData&) const = default;

    nlohmann::ordered_json ToJson() const;
    static GameData FromJson(const nlohmann::ordered_json& json, std::vector<std::string>& mismatches);

    // Indented for the save file, compact for the cloud.
    std::string ToText(bool indented) const;
    // The record in `text`, or none with the reason in `error` when the
    // text is not a JSON object (or is nested deeper than kMaxDepth).
    static std::optional<GameData> FromText(const std::string& text, std::string& error,
                                            std::vector<std::string>& mismatches);
};
