/*
 * Turns the saved record into JSON text and back. Writing goes from ToText through ToJson to each
 * car and the progress record. Reading goes from FromText through FromJson, which gathers in
 * `mismatches` the places whose values had the wrong kind and carries on. Only text that fails to
 * parse or is not an object yields no record.
 */
#include "game/state/GameData.h"

#include "engine/platform/JsonText.h"

namespace {

void ReadCars(const nlohmann::ordered_json& list, GameData& g, std::vector<std::string>& mismatches) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "carDataList[" + std::to_string(i) + "]";
        // A car that is not an object keeps its place, so later cars keep their indices.
        if (!list[i].is_object()) mismatches.push_back(where + " (not a car)");
        g.carDataList.push_back(CarData::FromJson(list[i], where, mismatches));
    }
}

}  // namespace

nlohmann::ordered_json GameData::ToJson() const {
    nlohmann::ordered_json cars = nlohmann::ordered_json::array();
    for (const CarData& car : carDataList) cars.push_back(car.ToJson());
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["carDataList"] = std::move(cars);
    j["progressData"] = progressData.ToJson();
    return j;
}

GameData GameData::FromJson(const nlohmann::ordered_json& j, std::vector<std::string>& mismatches) {
    GameData g;
    // An absent member adds no mismatch; one of the wrong kind does, and the rest of the record is
    // still read.
    if (auto it = j.find("carDataList"); it != j.end()) {
        if (it->is_array())
            ReadCars(*it, g, mismatches);
        else
            mismatches.push_back("carDataList (not a list)");
    }
    if (auto it = j.find("progressData"); it != j.end()) {
        if (it->is_object())
            g.progressData = ProgressData::FromJson(*it, "progressData", mismatches);
        else
            mismatches.push_back("progressData (not an object)");
    }
    return g;
}

std::string GameData::ToText(bool indented) const {
    // An indent of -1 gives a single line. The replace handler swaps invalid UTF-8 for U+FFFD,
    // where the default one would throw.
    return ToJson().dump(indented ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<GameData> GameData::FromText(const std::string& text, std::string& error,
                                           std::vector<std::string>& mismatches) {
    auto json = eng::JsonText::Parse(text, kMaxDepth, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return FromJson(*json, mismatches);
}
