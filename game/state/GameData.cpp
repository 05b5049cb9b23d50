#include "game/state/GameData.h"

nlohmann::ordered_json GameData::ToJson() const {
    nlohmann::ordered_json cars = nlohmann::ordered_json::array();
    for (const CarData& car : carDataList) cars.push_back(car.ToJson());
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["carDataList"] = std::move(cars);
    j["progressData"] = progressData.ToJson();
    return j;
}

GameData GameData::FromJson(const nlohmann::ordered_json& j) {
    GameData g;
    if (auto it = j.find("carDataList"); it != j.end() && it->is_array())
        for (const auto& car : *it) g.carDataList.push_back(CarData::FromJson(car));
    if (auto it = j.find("progressData"); it != j.end() && it->is_object())
        g.progressData = ProgressData::FromJson(*it);
    return g;
}

std::string GameData::ToText(bool indented) const { return ToJson().dump(indented ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace); }

std::optional<GameData> GameData::FromText(const std::string& text, std::string& error) {
    // Parse without exceptions; a broken file is an expected input here.
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return FromJson(json);
}
