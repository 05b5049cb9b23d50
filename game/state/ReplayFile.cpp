#include "game/state/ReplayFile.h"

#include "engine/platform/RegularFile.h"
#include "game/state/VersionedJson.h"

namespace {
// Records nest a few levels; anything much deeper is no replay.
constexpr int kMaxDepth = 64;

std::optional<int> OptionalCount(const nlohmann::ordered_json& body, const char* name) {
    const auto it = body.find(name);
    if (it == body.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}
}  // namespace

std::string ReplayFile::ToText() const {
    nlohmann::ordered_json body = {{"format", kFormat},
                                   {"version", kVersion},
                                   {"recordedAt", recordedAt},
                                   {"random", randomState},
                                   {"record", startRecord},
                                   {"seconds", seconds},
                                   {"carHash", carHash},
                                   {"models", garageModels ? "garage" : "default"},
                                   {"input", nlohmann::ordered_json(input.ToJson())}};
    if (coinsEarned) body["coinsEarned"] = *coinsEarned;
    if (minigamesWon) body["minigamesWon"] = *minigamesWon;
    for (const auto& [course, text] : ghosts) body["ghosts"][std::to_string(course)] = text;
    return VersionedJson::Seal(std::move(body));
}

std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, std::string& error) {
    auto opened = VersionedJson::Open(text, kFormat, kVersion, "replay", kMaxDepth, error);
    if (!opened) return std::nullopt;
    const nlohmann::ordered_json& body = *opened;
    try {
        ReplayFile r;
        r.recordedAt = body.at("recordedAt").get<std::string>();
        r.randomState = body.at("random").get<std::string>();
        r.startRecord = body.at("record");
        r.seconds = body.at("seconds").get<double>();
        r.carHash = body.at("carHash").get<std::string>();
        r.garageModels = body.at("models").get<std::string>() == "garage";
        r.coinsEarned = OptionalCount(body, "coinsEarned");
        r.minigamesWon = OptionalCount(body, "minigamesWon");
        if (!r.startRecord.is_object() || !r.startRecord.contains("progressData")) {
            error = "it holds no player's record to start from";
            return std::nullopt;
        }
        auto input = eng::InputRecording::FromJson(nlohmann::json(body.at("input")), error);
        if (!input) return std::nullopt;
        r.input = std::move(*input);
        if (body.contains("ghosts"))
            for (const auto& [course, text] : body.at("ghosts").items())
                r.ghosts[std::stoi(course)] = text.get<std::string>();
        return r;
    } catch (const std::exception& e) {
        error = std::string("a member is missing or of the wrong kind (") + e.what() + ")";
        return std::nullopt;
    }
}

std::optional<ReplayFile> ReplayFile::Read(const std::string& path, std::string& error) {
    const eng::RegularFile::Result file = eng::RegularFile::Read(path, kMaxBytes);
    if (file.status != eng::RegularFile::Status::Ok) {
        error = file.error;
        return std::nullopt;
    }
    return Parse(file.text, error);
}
